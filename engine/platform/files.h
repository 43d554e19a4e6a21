#pragma once
// Files in the data folder: whole-file reads with a size cap, atomic replacement, appending, moving
// an unreadable file aside, and a background writer so the frame never waits on the disk.
//
// Every file the game writes is opened through openForWriting(), which never follows a symbolic
// link at the file's name: a link planted in the data folder cannot make the game write its target.
//
// Atomic replacement: the bytes go to a temporary file in the same folder ("NAME.tmp.PID.N"),
// which is flushed to disk, renamed over NAME, and the folder itself is flushed. A crash at any
// moment leaves either the old or the new file, never a mix; stray temporaries of a dead process
// are removed by removeStaleTemporaries(). The background writer leaves the folder's flush to
// FileWriter::flush(): until then a crash of the machine may keep the old file (never a mix), and
// from flush() on the new one is on disk.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

struct ReadResult {
  ReadStatus status = ReadStatus::Failed;
  std::string bytes;  // the content when Ok
  std::string error;  // what went wrong otherwise ("" for Missing)
  bool ok() const { return status == ReadStatus::Ok; }
};

// Opens `file` for writing with the open(2) `flags` given (O_WRONLY or O_RDWR, and O_CREAT, O_EXCL,
// O_APPEND, O_TRUNC as needed), adding O_NOFOLLOW and O_CLOEXEC. Returns the descriptor (the caller
// closes it), or -1 with `error` set; a symbolic link at the name fails with ELOOP in errno.
int openForWriting(const fs::path& file, int flags, std::string* error = nullptr);

// A file written to by appending (an event log). Opened on the first append, never through a
// symbolic link: a link found at the name is moved aside ("NAME.bad", see moveAside) and a fresh
// file is started in its place, so the link's target is never touched.
class AppendFile {
 public:
  explicit AppendFile(fs::path file);
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  // Appends `bytes` whole. False (with `error`) when the file cannot be opened or written.
  bool append(std::string_view bytes, std::string* error = nullptr);
  const fs::path& file() const { return file_; }

 private:
  fs::path file_;
  int fd_ = -1;
};

// The whole file, refused when larger than `maxBytes`.
ReadResult readFile(const fs::path& file, std::size_t maxBytes = 16u << 20);

// Replaces `file` atomically with `bytes` (see above). On failure the old file is untouched and
// `error` (when given) says why.
bool writeFileAtomic(const fs::path& file, std::string_view bytes, std::string* error = nullptr);

// Renames an unreadable `file` to "NAME.bad", or "NAME.bad.2", "NAME.bad.3", ... when earlier ones
// exist (they are kept). Returns the new path, or nothing when the move failed.
std::optional<fs::path> moveAside(const fs::path& file);

// Removes temporaries of `file` left by other (dead) processes.
void removeStaleTemporaries(const fs::path& file);
// The same for every file in `folder`.
void removeStaleTemporariesIn(const fs::path& folder);

// Creates `folder` and its parents when missing. False (with `error`) when it cannot be made.
bool ensureFolder(const fs::path& folder, std::string* error = nullptr);

// Writes files atomically on a background thread. A write queued while an older one for the same
// file is still waiting replaces it, so a burst of writes costs one file write. Reads that must see
// the newest content ask pending() first. Owned by one thread (the main thread); the worker only
// touches the queue.
//
// What is durable when: a file the worker wrote is whole at once (old or new after any crash); its
// folder entry is flushed to disk at the next flush(), once for every file written since. So a
// write costs one disk flush instead of two, and the moments the game waits for the disk (a pause,
// a quit, a forced save) find every file on it when flush() returns.
class FileWriter {
 public:
  // background = false: every write happens at once on the calling thread (tools, tests).
  explicit FileWriter(bool background = true);
  // Finishes every queued write.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Queues `bytes` for `file`.
  void write(const fs::path& file, std::string bytes);
  // The bytes queued for `file` and not yet on disk (or whose write failed), if any.
  std::optional<std::string> pending(const fs::path& file) const;
  // Blocks until every queued write has been tried (failed ones are tried once more first) and
  // every file written is on disk, its folder entry too. True when nothing is left unwritten.
  bool flush();
  // Messages of writes that failed since the last call (for the main thread to log).
  std::vector<std::string> takeErrors();
  // Count of completed file writes (for tests and benchmarks).
  std::size_t writesDone() const;
  // Folders holding files written since the last flush(), whose entries may not be on disk yet.
  std::size_t foldersToFlush() const;

 private:
  struct Entry {
    std::string bytes;
    std::uint64_t generation = 0;
    bool busy = false;    // the worker is writing it
    bool failed = false;  // the last try failed; kept until a newer write or flush()
  };
  void run();
  bool writeOne(std::unique_lock<std::mutex>& lock, const fs::path& file);

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::map<fs::path, Entry> queue_;
  std::vector<std::string> errors_;
  std::set<fs::path> foldersToFlush_;
  std::uint64_t nextGeneration_ = 1;
  std::size_t writesDone_ = 0;
  bool stop_ = false;
  bool background_;
  std::thread worker_;
};

}  // namespace engine
