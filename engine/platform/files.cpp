/*
 * Reads whole files, replaces them through a temporary and a rename, and queues such replacements
 * for a worker thread. writeFileAtomic() and the background writer share replaceFile() and differ
 * in when the folder is flushed. In the writer, write() leaves one entry per file in the queue,
 * run() hands entries to writeOne(), and flush() retries failures, waits for the rest and then
 * syncs the folders noted on the way. One mutex guards the queue, the errors and the folder set.
 * It is released during disk work, so a generation number tells writeOne() whether its entry was
 * replaced meanwhile.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/scene/log.h"

namespace engine {
namespace {

// Takes the error number as a value, because callers such as replaceFile() must save errno before
// close() and unlink(), which may change it.
std::string describeErrno(std::string_view what, const fs::path& file, int err) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(err);
}

// write() may accept only part of the bytes, so the loop moves on and repeats: of 10000 bytes with
// 4096 accepted, 5904 are left for the next call. An interrupted call is repeated; any other error
// returns false with errno still set for the caller's message.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A rename is durable only once the folder holding the name is flushed. The parent path of a bare
// file name is empty, which means the current folder here.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string temporaryPrefix(const fs::path& file) { return file.filename().string() + ".tmp."; }

// Atomic because the worker and a caller of writeFileAtomic() may be making temporaries at the
// same time.
std::atomic<unsigned> g_tempCounter{0};

}  // namespace

int openForWriting(const fs::path& file, int flags, std::string* error) {
  int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0 && error) {
    // errno is put back after the message is built, since building it may change errno and
    // append() tests for ELOOP right after this call.
    int err = errno;
    *error = err == ELOOP ? "refused to write through the symbolic link " + file.string() : describeErrno("cannot open", file, err);
    errno = err;
  }
  return fd;
}

AppendFile::AppendFile(fs::path file) : file_(std::move(file)) {}

AppendFile::~AppendFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool AppendFile::append(std::string_view bytes, std::string* error) {
  // A failed open leaves fd_ at -1, so the next append tries again. Once open, the descriptor is
  // kept until destruction, even after a failed write.
  if (fd_ < 0) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND;
    fd_ = openForWriting(file_, kFlags, error);
    if (fd_ < 0 && errno == ELOOP) {
      // Someone put a link where the file belongs: keep it aside and start a file of our own.
      auto aside = moveAside(file_);
      if (!aside) return false;
      log::warn("{} was a symbolic link; it was kept as {} and a new file is written in its place", file_.string(),
                aside->string());
      // O_EXCL makes this fail if something has appeared at the name again since the move.
      fd_ = openForWriting(file_, kFlags | O_EXCL, error);
    }
    if (fd_ < 0) return false;
  }
  if (!writeAll(fd_, bytes)) {
    if (error) *error = describeErrno("cannot write", file_, errno);
    return false;
  }
  return true;
}

ReadResult readFile(const fs::path& file, std::size_t maxBytes) {
  // The status starts as Failed, so the branches below that set only an error need no status of
  // their own.
  ReadResult r;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) r.status = ReadStatus::Missing;
    else r.error = describeErrno("cannot open", file, errno);
    return r;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.error = "not a regular file: " + file.string();
    ::close(fd);
    return r;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    r.status = ReadStatus::TooLarge;
    r.error = file.string() + " is " + std::to_string(st.st_size) + " bytes, over the limit of " + std::to_string(maxBytes);
    ::close(fd);
    return r;
  }
  r.bytes.resize(static_cast<std::size_t>(st.st_size));
  // read() may return fewer bytes than asked. A file that shrank since fstat ends the loop with
  // got below the size, which counts as Failed and not as a shorter file.
  std::size_t got = 0;
  while (got < r.bytes.size()) {
    ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // A file that grew since fstat is read up to the cap, then refused if still longer.
  char extra;
  if (got == r.bytes.size() && ::read(fd, &extra, 1) > 0) {
    r.status = ReadStatus::TooLarge;
    r.error = file.string() + " grew while being read";
  } else if (got != r.bytes.size()) {
    r.error = describeErrno("cannot read", file, errno ? errno : EIO);
  } else {
    r.status = ReadStatus::Ok;
  }
  ::close(fd);
  if (!r.ok()) r.bytes.clear();
  return r;
}

namespace {

// The temporary written and flushed, then renamed over `file`; the folder is flushed when
// `flushFolder`, else left to the caller.
bool replaceFile(const fs::path& file, std::string_view bytes, std::string* error, bool flushFolder) {
  auto setError = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  const fs::path folder = file.parent_path();
  // The temporary sits in the same folder because a rename works only within one file system. For
  // save.json in process 812 the first name is save.json.tmp.812.0.
  fs::path temp = folder / (temporaryPrefix(file) + std::to_string(::getpid()) + "." + std::to_string(g_tempCounter++));
  // The temporary is new (O_EXCL) and the rename replaces whatever is at the name, a link too,
  // so nothing outside the folder is ever written.
  int fd = openForWriting(temp, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0) return setError(describeErrno("cannot create", temp, errno));
  // The flush must come before the rename, or a crash could leave the new name on content that
  // never reached the disk.
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return setError(describeErrno("cannot write", temp, err));
  }
  // close() is checked too, since some file systems report a write error only there.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return setError(describeErrno("cannot close", temp, err));
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return setError(describeErrno("cannot replace", file, err));
  }
  if (flushFolder) syncFolder(folder);
  return true;
}

}  // namespace

bool writeFileAtomic(const fs::path& file, std::string_view bytes, std::string* error) { return replaceFile(file, bytes, error, true); }

std::optional<fs::path> moveAside(const fs::path& file) {
  for (int n = 1; n <= 10000; ++n) {
    fs::path target = file;
    target += n == 1 ? ".bad" : ".bad." + std::to_string(n);
    std::error_code ec;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // taken.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    // link + unlink never replaces an existing target, unlike rename.
    if (::link(file.c_str(), target.c_str()) == 0) {
      ::unlink(file.c_str());
    } else if (errno == EEXIST) {
      continue;
    } else if (::rename(file.c_str(), target.c_str()) != 0) {  // a file system without hard links
      return std::nullopt;
    }
    syncFolder(file.parent_path());
    return target;
  }
  return std::nullopt;
}

void removeStaleTemporaries(const fs::path& file) {
  const std::string prefix = temporaryPrefix(file);
  const std::string mine = prefix + std::to_string(::getpid()) + ".";
  std::error_code ec;
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    // The dot that ends mine matters: without it, process 81 would take the temporaries of process
    // 812 for its own.
    if (name.compare(0, prefix.size(), prefix) == 0 && name.compare(0, mine.size(), mine) != 0) {
      std::error_code rm;
      fs::remove(it->path(), rm);
    }
  }
}

void removeStaleTemporariesIn(const fs::path& folder) {
  // Temporaries are "NAME.tmp.PID.N"; ours (this process) are left alone.
  const std::string mine = ".tmp." + std::to_string(::getpid()) + ".";
  auto digits = [](std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; };
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    // The last ".tmp." counts, as the file's own name may contain one. In save.json.tmp.812.3 at
    // is 9 and the rest is 812.3, digits on both sides of the dot, so it is removed unless 812 is
    // this process. Names of another form are left alone.
    std::size_t at = name.rfind(".tmp.");
    if (at == std::string::npos || at == 0 || name.compare(at, mine.size(), mine) == 0) continue;
    std::string_view rest = std::string_view(name).substr(at + 5);
    std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !digits(rest.substr(0, dot)) || !digits(rest.substr(dot + 1))) continue;
    std::error_code rm;
    fs::remove(it->path(), rm);
  }
}

bool ensureFolder(const fs::path& folder, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  if (fs::is_directory(folder)) return true;
  if (error) *error = "cannot create folder " + folder.string() + ": " + (ec ? ec.message() : "not a folder");
  return false;
}

// ---- FileWriter ----

FileWriter::FileWriter(bool background) : background_(background) {
  if (background_) worker_ = std::thread([this] {
    // A write is a few hundred microseconds of system calls: the game's own thread comes first,
    // so a save taken while a frame is being made waits for a spare moment of the processor
    // instead of stalling that frame (on a device with one free core, or a busy one).
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
    run();
  });
}

FileWriter::~FileWriter() {
  // Once flush() returns, only entries that failed again are left. run() skips those, so they do
  // not hold up the join. stop_ is set under the mutex so that the worker cannot miss it between
  // testing it and starting to wait.
  flush();
  if (worker_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }
}

void FileWriter::write(const fs::path& file, std::string bytes) {
  std::unique_lock lock(mutex_);
  Entry& e = queue_[file];
  // An entry that is just being written may be replaced here, since writeOne() works on its own
  // copy; the new generation brings the worker back for it.
  e.bytes = std::move(bytes);
  e.generation = nextGeneration_++;
  e.failed = false;
  if (!background_) {
    writeOne(lock, file);
    return;
  }
  lock.unlock();
  wake_.notify_one();
}

std::optional<std::string> FileWriter::pending(const fs::path& file) const {
  // An entry stays queued until its bytes are renamed into place, so content being written right
  // now is returned too.
  std::lock_guard lock(mutex_);
  auto it = queue_.find(file);
  if (it == queue_.end()) return std::nullopt;
  return it->second.bytes;
}

// Enters and returns with the lock held, but gives it up during the disk work. busy keeps the
// worker and flush() from taking the same entry meanwhile, so it is still there to be found again
// afterwards.
bool FileWriter::writeOne(std::unique_lock<std::mutex>& lock, const fs::path& file) {
  Entry& e = queue_[file];
  e.busy = true;
  std::string bytes = e.bytes;
  std::uint64_t generation = e.generation;
  lock.unlock();
  std::string error;
  // On the worker the folder's flush waits for flush(), once for every file written till then.
  bool ok = replaceFile(file, bytes, &error, !background_);
  lock.lock();
  // Noted under the same lock that erases the entry, so flush() finds the folder once it sees the
  // queue drained.
  if (ok && background_) foldersToFlush_.insert(file.parent_path());
  auto it = queue_.find(file);
  it->second.busy = false;
  if (ok) ++writesDone_;
  // A write() during the disk work raises the generation, say from 5 to 6. The entry then stays
  // for another round, and a failure of the outdated bytes is not reported. The file argument may
  // be the key of this very entry (run() passes next->first), so it must not be used after the
  // erase.
  if (it->second.generation == generation) {
    if (ok) queue_.erase(it);
    else {
      it->second.failed = true;
      errors_.push_back(error);
    }
  }
  idle_.notify_all();
  return ok;
}

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Searched from the start each round, because writeOne() gives up the lock and the queue may
    // have changed.
    auto next = queue_.end();
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if (!it->second.busy && !it->second.failed) {
        next = it;
        break;
      }
    if (next != queue_.end()) {
      writeOne(lock, next->first);
      continue;
    }
    if (stop_) return;
    wake_.wait(lock);
  }
}

bool FileWriter::flush() {
  std::unique_lock lock(mutex_);
  // Failed writes get one more try, here on the caller's thread.
  std::vector<fs::path> failed;
  for (auto& [file, e] : queue_)
    if (e.failed && !e.busy) failed.push_back(file);
  for (auto& file : failed) {
    // Looked up again by name, since the lock was released during the previous retry.
    auto it = queue_.find(file);
    if (it != queue_.end() && it->second.failed && !it->second.busy) writeOne(lock, file);
  }
  if (background_) {
    wake_.notify_one();
    // Failed entries count as done, or a file that cannot be written would block the caller
    // forever.
    idle_.wait(lock, [&] {
      for (auto& [file, e] : queue_)
        if (!e.failed) return false;
      return true;
    });
  } else {
    for (auto it = queue_.begin(); it != queue_.end();) {
      auto file = it->first;
      ++it;
      auto e = queue_.find(file);
      if (e != queue_.end() && !e->second.failed) writeOne(lock, file);
    }
  }
  // The result and the folders are taken under the lock, but the slow syncs run without it. Ten
  // files in one folder cost one sync.
  const bool written = queue_.empty();
  std::set<fs::path> folders;
  folders.swap(foldersToFlush_);
  lock.unlock();
  for (const fs::path& folder : folders) syncFolder(folder);
  return written;
}

std::vector<std::string> FileWriter::takeErrors() {
  std::lock_guard lock(mutex_);
  return std::exchange(errors_, {});
}

std::size_t FileWriter::writesDone() const {
  std::lock_guard lock(mutex_);
  return writesDone_;
}

std::size_t FileWriter::foldersToFlush() const {
  std::lock_guard lock(mutex_);
  return foldersToFlush_.size();
}

}  // namespace engine
