#pragma once
// The two preference stores: small values by key (int, float, string), kept in memory and written
// to one file each in the data folder.
//
// PreferenceStore is the plain store; ObscuredStore has the same shape and encrypts every value in
// its file (authenticated, keyed from a setting), so an edited value reads as the default. A value
// that does not open (an edited file, or a wrong key in the settings) keeps its stored text in the
// file beside any value set later, until the key is deleted: a run with a wrong key loses nothing
// that the right key stored.
//
// Writes are deferred: set/delete only change memory and mark the store dirty; save() (or the
// runtime attachment in persistence.h: scene change, app pause/quit, under a second after a change)
// serialises the store and hands the bytes to a FileWriter, which replaces the file atomically. A
// set that does not change the value leaves the store clean. A key holds one type at a time: reading
// it as another type gives the default.
//
// A store file that cannot be read is moved aside ("NAME.bad", earlier ones kept), the store starts
// from the defaults and the original is never overwritten. A store without a file (never opened)
// keeps its values in memory only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class FileWriter;

class PreferenceStore {
 public:
  PreferenceStore();
  virtual ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Binds the store to `file` and reads it, replacing what is in memory. Writes go through `writer`
  // (which must outlive the store). Returns false when the file existed but could not be read (it
  // was then moved aside, or, when even that failed, the store will not write over it).
  bool open(const std::filesystem::path& file, FileWriter& writer);
  const std::filesystem::path& file() const { return file_; }

  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  bool hasKey(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Queues the file write when anything changed since the last save. True when nothing is left to
  // write or the write was queued; false when the store may not write (its unreadable file could
  // not be moved aside). A store without a file just clears its dirty flag.
  bool save();
  bool dirty() const { return dirty_; }
  // Number of saves that produced a file write (for tests).
  std::uint64_t saveCount() const { return saves_; }
  std::size_t size() const { return values_.size(); }

 protected:
  using Entry = std::variant<std::int32_t, float, std::string>;
  struct Stored {
    Entry value;
    // Obscured store: the key's texts in the file that did not open, newest first (kept, never
    // written over; see preferences.cpp).
    std::vector<std::string> opaque;
    bool readable = true;
  };
  using Map = std::map<std::string, Stored, std::less<>>;

  // The file content for the current values, and its reverse (false when malformed).
  virtual std::string serialize(const Map& values) const;
  // serialize's file built as a JSON tree and written by the JSON library (any keys).
  static std::string serializeThroughTree(const Map& values);
  virtual bool parse(std::string_view bytes, Map& values, std::string& error) const;
  // Store name used in log lines ("preferences", "obscured preferences").
  virtual std::string_view label() const { return "preferences"; }

  template <class T>
  void set(std::string_view key, T&& value);
  const Stored* find(std::string_view key) const;

 private:
  Map values_;
  std::filesystem::path file_;
  FileWriter* writer_ = nullptr;
  bool dirty_ = false;
  bool blocked_ = false;  // the unreadable file is still in place: never write over it
  std::uint64_t saves_ = 0;
};

// Same shape, values encrypted in the file with a key derived from a secret (a setting).
class ObscuredStore : public PreferenceStore {
 public:
  ObscuredStore();
  ~ObscuredStore() override;
  // Sets the secret the file key is derived from. Call before open(); the secret is never logged.
  void setSecret(std::string_view secret);

 protected:
  std::string serialize(const Map& values) const override;
  bool parse(std::string_view bytes, Map& values, std::string& error) const override;
  std::string_view label() const override { return "obscured preferences"; }

 private:
  // The most texts that did not open that one key keeps.
  static constexpr std::size_t kMaxKept = 4;
  std::string seal(std::string_view key, const Entry& value) const;
  // True (with `value`) when `sealed` opens under this store's key as the value of `key`.
  bool unseal(std::string_view key, const std::string& sealed, Entry& value) const;

  std::vector<unsigned char> key_;  // 32 bytes
};

}  // namespace engine
