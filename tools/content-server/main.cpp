// content-server: serves the game's remote content from a data folder (see content_server.h).
//   content-server DATA [--host 127.0.0.1] [--port 0] [--throttle BYTES_PER_SECOND]
//                       [--port-file FILE] [--lifetime SECONDS]
// Prints "content-server: listening on http://HOST:PORT" once it serves (the port chosen when
// --port is 0), and writes the port to --port-file when given. With --lifetime it stops by itself
// after that many seconds, so a test that dies leaves no server behind.
#include <csignal>
#include <cstdio>
#include <chrono>
#include <thread>

#include <CLI/CLI.hpp>

#include "engine/platform/files.h"
#include "tools/content-server/content_server.h"

namespace {
volatile std::sig_atomic_t stopAsked = 0;
void onSignal(int) { stopAsked = 1; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Serves the game's database, version message and bundles from a folder."};
  tools::ContentServer::Options options;
  std::string portFile;
  double lifetime = 0;
  cli.add_option("data", options.data, "the data folder")->required()->check(CLI::ExistingDirectory);
  cli.add_option("--host", options.host, "address to bind (default 127.0.0.1)");
  cli.add_option("--port", options.port, "port (0: a free one)")->check(CLI::Range(0, 65535));
  cli.add_option("--throttle", options.throttle, "bundle bytes per second (0: no limit)");
  cli.add_option("--port-file", portFile, "file to write the port to");
  cli.add_option("--lifetime", lifetime, "stop after this many seconds (0: never)")->check(CLI::NonNegativeNumber);
  CLI11_PARSE(cli, argc, argv);

  tools::ContentServer server(options);
  std::string error;
  if (!server.start(error)) {
    std::fprintf(stderr, "content-server: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);
  if (!portFile.empty() && !engine::writeFileAtomic(portFile, std::to_string(server.port()) + "\n", &error)) {
    std::fprintf(stderr, "content-server: cannot write %s: %s\n", portFile.c_str(), error.c_str());
    return 1;
  }
  std::printf("content-server: listening on %s\n", server.url().c_str());
  std::fflush(stdout);
  const auto started = std::chrono::steady_clock::now();
  while (!stopAsked) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (lifetime > 0 && std::chrono::steady_clock::now() - started > std::chrono::duration<double>(lifetime)) break;
  }
  server.stop();
  return 0;
}
