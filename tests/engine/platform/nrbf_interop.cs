// The reference implementation side of the save-file interop test, run under Mono.
//
//   interop.exe roundtrip IN OUT   for each file in IN: read it with the binary formatter, print
//                                  "NAME<TAB>DUMP", and write the value again to OUT/NAME
//   interop.exe write OUT          write the values built below to OUT and print "NAME<TAB>DUMP"
//   interop.exe bench DIR N        read and write each file of DIR N times, print "NAME<TAB>READ_NS<TAB>WRITE_NS"
//
// DUMP is a canonical text of the value that the C++ test computes the same way:
//   "List<int> CAPACITY VERSION [1,2]"   floats as IEEE bits "0x3fc00000", bools 1/0,
//   strings as "s:" + UTF-8 hex ("s:" alone for ""), null entries as "null";
//   "int[] [..]", "bool[] [..]", "int 250", "float 0x..", "string s:..".
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class Interop {
  static string Hex(string s) {
    if (s == null) return "null";
    var sb = new StringBuilder("s:");
    foreach (byte b in Encoding.UTF8.GetBytes(s)) sb.Append(b.ToString("x2"));
    return sb.ToString();
  }
  static string Bits(float f) { return "0x" + BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
  static int Version<T>(List<T> l) {
    var f = typeof(List<T>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance);
    return (int)f.GetValue(l);
  }
  static string ListDump<T>(string name, List<T> l, Func<T, string> item) {
    return name + " " + l.Capacity + " " + Version(l) + " [" + string.Join(",", l.Select(item)) + "]";
  }

  static string Dump(object o) {
    if (o is List<int> li) return ListDump("List<int>", li, x => x.ToString());
    if (o is List<float> lf) return ListDump("List<float>", lf, Bits);
    if (o is List<bool> lb) return ListDump("List<bool>", lb, x => x ? "1" : "0");
    if (o is List<string> ls) return ListDump("List<string>", ls, Hex);
    if (o is int[] ai) return "int[] [" + string.Join(",", ai.Select(x => x.ToString())) + "]";
    if (o is bool[] ab) return "bool[] [" + string.Join(",", ab.Select(x => x ? "1" : "0")) + "]";
    if (o is int i) return "int " + i;
    if (o is float f) return "float " + Bits(f);
    if (o is string s) return "string " + Hex(s);
    return "unknown " + o.GetType().FullName;
  }

  static object Read(string path) {
    using (var s = File.OpenRead(path)) return new BinaryFormatter().Deserialize(s);
  }
  static void Write(string path, object o) {
    using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, o);
  }

  static void Emit(string dir, string name, object o) {
    Write(Path.Combine(dir, name), o);
    Console.WriteLine(name + "\t" + Dump(o));
  }

  static int Main(string[] args) {
    if (args.Length == 3 && args[0] == "roundtrip") {
      Directory.CreateDirectory(args[2]);
      foreach (var path in Directory.GetFiles(args[1]).OrderBy(p => p, StringComparer.Ordinal)) {
        var name = Path.GetFileName(path);
        var o = Read(path);
        Console.WriteLine(name + "\t" + Dump(o));
        Write(Path.Combine(args[2], name), o);
      }
      return 0;
    }
    if (args.Length == 2 && args[0] == "write") {
      var d = args[1];
      Directory.CreateDirectory(d);
      // Built by Add, as game code builds them: capacity grows 4, 8, 16...; each Add counts a version.
      var grown = new List<int>();
      for (int k = 0; k < 5; ++k) grown.Add(k * 1000 - 7);
      Emit(d, "grown_ints", grown);
      var records = new List<float>();
      for (int k = 0; k < 125; ++k) records.Add(90000f);
      records[3] = 12.5f;
      records[7] = float.NaN;
      Emit(d, "records_floats", records);
      var owned = new List<bool>();
      for (int k = 0; k < 86; ++k) owned.Add(k % 3 == 0);
      Emit(d, "owned_bools", owned);
      var days = new List<string> { "1", "17", null, "", "\u00e9t\u00e9 \u2603 \U0001F600" };
      Emit(d, "days_strings", days);
      var removed = new List<string> { "CODE2024", "A", "B" };
      removed.RemoveAt(1);
      Emit(d, "removed_strings", removed);
      var big = new List<string>(400) { "x" };
      Emit(d, "nullrun_strings", big);
      Emit(d, "empty_ints", new List<int>());
      Emit(d, "empty_strings", new List<string>());
      Emit(d, "tasks_intarray", new int[30]);
      Emit(d, "flags_boolarray", new bool[] { true, false, true, true });
      Emit(d, "gems_int", (object)250);
      Emit(d, "negative_int", (object)int.MinValue);
      Emit(d, "volume_float", (object)0.3f);
      Emit(d, "version_string", "2.5");
      Emit(d, "empty_string", "");
      // Equal strings that are distinct objects: written twice (the writer cannot know they are equal).
      var a = new string('q', 3);
      var b = new string('q', 3);
      Emit(d, "nondet_strings", new List<string> { a, b });
      return 0;
    }
    if (args.Length == 3 && args[0] == "bench") {
      int n = int.Parse(args[2]);
      foreach (var path in Directory.GetFiles(args[1]).OrderBy(p => p, StringComparer.Ordinal)) {
        var bytes = File.ReadAllBytes(path);
        var f = new BinaryFormatter();
        object o = null;
        for (int k = 0; k < Math.Max(1, n / 10); ++k) o = f.Deserialize(new MemoryStream(bytes));  // warm up
        var sw = Stopwatch.StartNew();
        for (int k = 0; k < n; ++k) o = f.Deserialize(new MemoryStream(bytes));
        double readNs = sw.Elapsed.TotalMilliseconds * 1e6 / n;
        var ms = new MemoryStream();
        for (int k = 0; k < Math.Max(1, n / 10); ++k) { ms.SetLength(0); f.Serialize(ms, o); }
        sw.Restart();
        for (int k = 0; k < n; ++k) { ms.SetLength(0); f.Serialize(ms, o); }
        double writeNs = sw.Elapsed.TotalMilliseconds * 1e6 / n;
        Console.WriteLine(Path.GetFileName(path) + "\t" + readNs.ToString("F0") + "\t" + writeNs.ToString("F0"));
      }
      return 0;
    }
    Console.Error.WriteLine("usage: interop.exe roundtrip IN OUT | write OUT | bench DIR N");
    return 2;
  }
}
