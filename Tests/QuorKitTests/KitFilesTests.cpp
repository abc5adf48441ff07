#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "QuorKit/FileSizeLimit.hpp"
#include "QuorKit/FileURL.hpp"
#include "QuorKit/HomeFolder.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/PasswordEntry.hpp"
#include "QuorKit/StoreFile.hpp"
#include "QuorKit/UserDefaults.hpp"
#include "QuorKit/Utf8.hpp"
#include "TestEnvironment.hpp"

namespace quor {
namespace {

using test::readFile;
using test::TempDir;

std::vector<std::filesystem::path> asideCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos) found.push_back(entry.path());
  return found;
}

TEST(StoreFile, AnUnreadableFileSurvivesAsAnAsideCopyBeforeTheFirstWrite) {
  TempDir dir;
  auto path = dir.write("store.json", "{not json");
  StoreFile file(path);
  ASSERT_EQ(file.read(), "{not json");
  file.markUnreadable();
  ASSERT_TRUE(file.write("{}"));
  EXPECT_EQ(readFile(path), "{}");
  auto copies = asideCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readFile(copies[0]), "{not json");
  EXPECT_EQ(file.asidePath(), copies[0]);

  // Only the first write moves anything aside.
  ASSERT_TRUE(file.write("{\"a\":1}"));
  EXPECT_EQ(asideCopies(dir.path()).size(), 1u);
}

TEST(StoreFile, AMissingFileIsNoDataToKeepAndItsFoldersAreMadeOnWrite) {
  TempDir dir;
  StoreFile file(dir / "deep" / "er" / "store.json");
  EXPECT_EQ(file.read(), std::nullopt);
  ASSERT_TRUE(file.write("[]"));
  EXPECT_EQ(readFile(dir / "deep" / "er" / "store.json"), "[]");
  EXPECT_TRUE(asideCopies(dir / "deep" / "er").empty());
}

TEST(StoreFile, AFailedWriteIsReportedAndLeavesTheOldFile) {
  TempDir dir;
  auto path = dir.write("store.json", "old");
  // A folder where the temporary file would go is a plain file: even root cannot write there.
  dir.write("blocked", "a file, not a folder");
  StoreFile blocked(dir / "blocked" / "store.json");
  EXPECT_FALSE(blocked.write("new"));

  StoreFile file(path);
  file.markUnreadable();
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool canStillWrite = geteuid() == 0;
  EXPECT_EQ(file.write("new"), canStillWrite);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  // Without write access nothing could be moved aside, so nothing was written over the file.
  if (!canStillWrite) {
    EXPECT_EQ(readFile(path), "old");
  }
}

// The cap a file is read up to is the cap it is written up to: a write over it is refused before
// it touches anything (not even an unreadable file goes aside), and said, so the file there
// stays one the next start reads.
TEST(StoreFile, WhatItWritesItReadsBackAndAWriteOverItsCapIsRefused) {
  TempDir dir;
  constexpr std::size_t cap = 4096;
  const auto path = dir / "store.json";
  const std::string largest(cap, 'a');
  StoreFile file(path, cap);
  std::vector<std::string> told;
  file.signalWriteFailed().connect([&](const std::string& reason) { told.push_back(reason); });
  ASSERT_TRUE(file.write(largest));
  EXPECT_EQ(StoreFile(path, cap).read(), largest);

  file.markUnreadable();
  EXPECT_FALSE(file.write(largest + "b"));
  EXPECT_EQ(told, std::vector<std::string>{"File too large for Brantic to read back (over 4 KiB)"});
  StoreFile again(path, cap);
  EXPECT_EQ(again.read(), largest);
  EXPECT_FALSE(again.unreadableFile());
  EXPECT_TRUE(asideCopies(dir.path()).empty());
}

// A write in the background runs after the one under way; those not begun give way to the
// newest, so nothing older ever lands after it.
TEST(StoreFile, BackgroundWritesKeepTheirOrderAndTheNewestWins) {
  TempDir dir;
  StoreFile file(dir / "store.json");
  std::promise<void> started, release;
  bool madeSecond = false;
  file.writeInBackground([&] {
    started.set_value();
    release.get_future().wait();
    return std::string("first");
  });
  started.get_future().wait();
  file.writeInBackground([&] {
    madeSecond = true;
    return std::string("second");
  });
  file.writeInBackground([] { return std::string("third"); });
  release.set_value();
  file.finishWrites();
  EXPECT_EQ(readFile(dir / "store.json"), "third");
  EXPECT_FALSE(madeSecond) << "a write not begun is replaced, not made";

  // A write now comes after the background ones.
  file.writeInBackground([] { return std::string("fourth"); });
  ASSERT_TRUE(file.write("fifth"));
  EXPECT_EQ(readFile(dir / "store.json"), "fifth");
}

// Before each write a store's file is looked at once: as it was last read or written, it is
// written over unread; written by another program meanwhile (in place, or a new file put in its
// place), or gone, the store is handed the file as it is now to join its work with, now and in
// the background alike.
TEST(StoreFile, AFileChangedElsewhereIsHandedToTheStoreBeforeItsWrite) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "now");
    TempDir dir;
    const auto path = dir.write("store.json", "one");
    StoreFile file(path);
    ASSERT_EQ(file.read(), "one");
    std::vector<std::string> handed;
    const auto write = [&](const std::string& bytes) {
      StoreFile::MakeContents make = [&handed, bytes](const std::optional<std::string>* changed) {
        handed.push_back(!changed ? "unchanged" : *changed ? **changed : "gone");
        StoreFile::Contents contents;
        contents.bytes = bytes;
        return contents;
      };
      if (!background) return file.write(make);
      file.writeInBackground(make);
      file.finishWrites();
      return true;
    };
    ASSERT_TRUE(write("mine"));
    EXPECT_EQ(handed, std::vector<std::string>{"unchanged"});

    dir.write("store.json", "theirs, in place");
    ASSERT_TRUE(write("joined"));
    EXPECT_EQ(readFile(path), "joined");
    std::filesystem::remove(path);
    ASSERT_TRUE(write("alone"));
    dir.write("new-file", "sixes");  // as long as what is there
    std::filesystem::rename(dir / "new-file", path);
    ASSERT_TRUE(write("last"));
    EXPECT_EQ(handed, (std::vector<std::string>{"unchanged", "unchanged", "theirs, in place", "unchanged", "gone",
                                                "unchanged", "sixes"}));
    EXPECT_EQ(readFile(path), "last");
  }
}

// A change of another program that the store could not join to its own is kept whole beside
// the store, as private as the store's file, and where it went is told (from the main loop for a
// write in the background).
TEST(StoreFile, AnotherProgramsFileThatCannotBeJoinedIsKeptBesideAndTold) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "now");
    TempDir dir;
    const auto path = dir.write("store.json", "base");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    StoreFile file(path);
    file.read();
    std::vector<std::filesystem::path> told;
    file.signalKeptBeside().connect([&](const std::filesystem::path& kept) { told.push_back(kept); });
    dir.write("store.json", "theirs");
    StoreFile::MakeContents make = [](const std::optional<std::string>* changed) {
      StoreFile::Contents contents;
      contents.bytes = "ours";
      contents.keepOtherBeside = changed != nullptr;
      return contents;
    };
    if (background) file.writeInBackground(make);
    else ASSERT_TRUE(file.write(make));
    ASSERT_TRUE(MainThread::iterateUntil([&] { return !told.empty(); }, 20000));
    EXPECT_EQ(readFile(path), "ours");
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().starts_with("store.json.other-")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0]), "theirs");
    EXPECT_EQ(std::filesystem::status(kept[0]).permissions(), std::filesystem::status(path).permissions());
    EXPECT_EQ(told, kept);
  }
}

// Another program's turn with the store's file (its lock held: a second Brantic looking at,
// joining and writing the file) is waited for, never by the caller: the write goes on in the
// background once the turn ends, and joins what that program wrote in it. A holder that ends
// without letting go (killed) lets go all the same.
TEST(StoreFile, AWriteWaitsForAnotherProgramsTurnWithTheFileAndJoinsWhatItWrote) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "a holder that was killed" : "a holder that lets go");
    TempDir dir;
    const auto path = dir.write("store.json", "base");
    StoreFile file(path);
    ASSERT_EQ(file.read(), "base");
    int holding[2], going[2];
    ASSERT_EQ(pipe(holding), 0);
    ASSERT_EQ(pipe(going), 0);
    const pid_t other = fork();
    if (other == 0) {
      const int fd = open(path.c_str(), O_RDONLY);
      char signal = 1;
      if (fd < 0 || flock(fd, LOCK_EX) != 0 || ::write(holding[1], &signal, 1) != 1) std::_Exit(1);
      if (killed) pause();
      if (::read(going[0], &signal, 1) != 1) std::_Exit(1);
      // Its write, in its turn: a new file put in the store's place.
      std::ofstream(dir / "theirs.json") << "base+theirs";
      std::filesystem::rename(dir / "theirs.json", path);
      std::_Exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(holding[0], &signal, 1), 1);
    std::vector<std::string> handed;
    std::mutex handedLock;
    StoreFile::MakeContents make = [&](const std::optional<std::string>* changed) {
      const std::lock_guard lock(handedLock);
      handed.push_back(!changed ? "unchanged" : changed->value_or("gone"));
      StoreFile::Contents contents;
      contents.bytes = (changed && *changed ? **changed : std::string("base")) + "+ours";
      return contents;
    };
    ASSERT_TRUE(file.write(make));
    EXPECT_EQ(readFile(path), "base") << "nothing is written in another program's turn";
    if (killed) kill(other, SIGKILL);
    else ASSERT_EQ(::write(going[1], &signal, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    file.finishWrites();
    EXPECT_EQ(readFile(path), killed ? "base+ours" : "base+theirs+ours");
    const std::lock_guard lock(handedLock);
    EXPECT_EQ(handed.back(), killed ? "unchanged" : "base+theirs");
    for (const int end : {holding[0], holding[1], going[0], going[1]}) close(end);
  }
}

// A named pipe or a socket another program put in the store's place while it runs, itself or
// behind a link to one elsewhere, is never written into nor opened: it goes aside, as one found
// there at start does, stays what it is, and where it went is told; a plain file takes the
// store's place.
TEST(StoreFile, APipeOrSocketSwappedInIsSetAsideAndNeverWrittenInto) {
  struct Case {
    std::string name;
    bool socket;
    bool behindALink;
  };
  const std::vector<Case> cases{
      {"a pipe", false, false}, {"a socket", true, false}, {"a link to a pipe", false, true}, {"a link to a socket", true, true}};
  for (const auto& c : cases) {
    for (const bool background : {false, true}) {
      SCOPED_TRACE(c.name + (background ? " in the background" : " now"));
      TempDir dir;
      const auto path = dir.write("support/store.json", "base");
      StoreFile file(path);
      ASSERT_EQ(file.read(), "base");
      std::vector<std::filesystem::path> told;
      file.signalSetAside().connect([&](const std::filesystem::path& aside) { told.push_back(aside); });

      const auto special = c.behindALink ? dir / "elsewhere/special" : path;
      std::filesystem::create_directories(special.parent_path());
      std::filesystem::remove(path);
      int listening = -1;
      if (c.socket) {
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(special.string().size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, special.c_str());
        ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      } else {
        ASSERT_EQ(mkfifo(special.c_str(), 0600), 0);
      }
      if (c.behindALink) std::filesystem::create_symlink(special, path);

      StoreFile::MakeContents make = [](const std::optional<std::string>*) {
        StoreFile::Contents contents;
        contents.bytes = "mine";
        return contents;
      };
      if (background) file.writeInBackground(make);
      else ASSERT_TRUE(file.write(make));
      file.finishWrites();
      ASSERT_TRUE(MainThread::iterateUntil([&] { return !told.empty(); }, 20000));

      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
      EXPECT_EQ(readFile(path), "mine");
      // The link goes aside by its name, still naming what it named; else the pipe or socket.
      const auto aside = asideCopies(dir / "support");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(told, aside);
      if (c.behindALink) {
        EXPECT_EQ(std::filesystem::read_symlink(aside[0]), special);
      }
      struct stat info {};
      ASSERT_EQ(lstat((c.behindALink ? special : aside[0]).c_str(), &info), 0);
      EXPECT_TRUE(c.socket ? S_ISSOCK(info.st_mode) : S_ISFIFO(info.st_mode)) << "it stays what it was";
      if (listening >= 0) close(listening);
    }
  }
}

TEST(StoreFile, ABackgroundWriteKeepsTheUnreadableFileAndTellsItsFailureFromTheLoop) {
  TempDir dir;
  const auto path = dir.write("store.json", "{not json");
  {
    StoreFile file(path);
    file.markUnreadable();
    file.writeInBackground([] { return std::string("{}"); });
  }  // the write ends before the file does
  EXPECT_EQ(readFile(path), "{}");
  ASSERT_EQ(asideCopies(dir.path()).size(), 1u);
  EXPECT_EQ(readFile(asideCopies(dir.path())[0]), "{not json");

  dir.write("blocked", "a file, not a folder");
  StoreFile blocked(dir / "blocked" / "store.json");
  std::vector<std::string> told;
  blocked.signalWriteFailed().connect([&](const std::string& reason) { told.push_back(reason); });
  blocked.writeInBackground([] { return std::string("new"); });
  blocked.finishWrites();
  EXPECT_TRUE(told.empty()) << "told on the main thread, from its loop";
  EXPECT_TRUE(MainThread::iterateUntil([&] { return !told.empty(); }, 5000));
  EXPECT_EQ(told, std::vector<std::string>{"Not a directory"});
}

// Where the unreadable file went is told once, when it goes: at once for a write now, from the
// main loop for a write in the background, as its failures are.
TEST(StoreFile, WhereTheUnreadableFileWentIsToldOnceWhenItGoes) {
  for (const bool inBackground : {false, true}) {
    SCOPED_TRACE(inBackground ? "in the background" : "now");
    TempDir dir;
    StoreFile file(dir.write("store.json", "{not json"));
    std::vector<std::filesystem::path> told;
    file.signalSetAside().connect([&](const std::filesystem::path& aside) { told.push_back(aside); });
    file.markUnreadable();
    const auto writeAndSettle = [&](const std::string& bytes) {
      if (inBackground) file.writeInBackground([bytes] { return bytes; });
      else file.write(bytes);
      file.finishWrites();
      bool settled = false;  // what the writes posted runs before this
      MainThread::post([&] { settled = true; });
      MainThread::iterateUntil([&] { return settled; }, 5000);
    };
    writeAndSettle("{}");
    writeAndSettle("{\"a\":1}");
    ASSERT_EQ(asideCopies(dir.path()).size(), 1u);
    EXPECT_EQ(told, std::vector<std::filesystem::path>{asideCopies(dir.path())[0]});
  }
}

// A store the program never destroys still has its file written whole when the process ends.
TEST(StoreFile, TheProcessEndsOnlyOnceItsBackgroundWritesHave) {
  TempDir dir;
  const auto path = dir / "store.json";
  constexpr std::size_t size = 64 << 20;
  const pid_t child = fork();
  if (child == 0) {
    static StoreFile* const forgotten = new StoreFile(path);
    forgotten->writeInBackground([] { return std::string(size, 'x'); });
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::error_code error;
  EXPECT_EQ(std::filesystem::file_size(path, error), size);
}

// Under a file-size limit (`ulimit -f 512`) a write past it fails as on a full disk, in the
// foreground and in the background: the process lives on, the old file stays, and no temporary
// file is left beside it.
TEST(StoreFile, AWritePastTheFileSizeLimitFailsAndLeavesNothingBehind) {
  TempDir dir;
  const auto path = dir.write("settings.json", "old");
  const pid_t child = fork();
  if (child == 0) {
    failWritesPastFileSizeLimit();
    const rlimit limit{512 * 1024, 512 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(3);
    StoreFile file(path);
    const std::string large(600 * 1024, 'x');
    if (file.write(large)) std::_Exit(1);
    file.writeInBackground([large] { return large; });
    file.finishWrites();
    std::_Exit(file.write("{}") ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readFile(path), "{}");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A store kept in a dotfiles folder and linked into the support folder stays linked: the write
// goes to the file the link names, through a temporary file beside that file, however the link
// is written, and a link to a file not there yet makes it.
TEST(StoreFile, AWriteThroughALinkWritesTheFileItNamesAndTheLinkStays) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it names
    std::string file;                                          // where the bytes must land
  };
  const std::vector<Case> cases{
      {"absolute", {{"support/store.json", "@/dotfiles/store.json"}}, "dotfiles/store.json"},
      {"relative", {{"support/store.json", "../dotfiles/store.json"}}, "dotfiles/store.json"},
      {"a chain", {{"support/store.json", "hop.json"}, {"support/hop.json", "../dotfiles/store.json"}},
       "dotfiles/store.json"},
      {"to a file not there yet", {{"support/store.json", "../dotfiles/new/store.json"}}, "dotfiles/new/store.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("dotfiles/store.json", "old");
    dir.makeFolder("support");
    for (const auto& [link, named] : c.links) {
      const auto target = named.starts_with('@') ? dir.path().string() + named.substr(1) : named;
      std::filesystem::create_symlink(target, dir / link);
    }
    StoreFile file(dir / "support/store.json");
    ASSERT_TRUE(file.write("{\"pinned\":1}"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "support/store.json"));
    EXPECT_EQ(readFile(dir / c.file), "{\"pinned\":1}");
    EXPECT_EQ(file.read(), "{\"pinned\":1}");
    std::vector<std::string> support;
    for (const auto& [link, named] : c.links) support.push_back(std::filesystem::path(link).filename());
    std::sort(support.begin(), support.end());
    EXPECT_EQ(namesIn(dir / "support"), support) << "only the links, no temporary file";
    EXPECT_EQ(namesIn((dir / c.file).parent_path()), std::vector<std::string>{(dir / c.file).filename()});
  }
}

// An unreadable file behind a link goes aside beside itself, and the link goes on naming the
// store's file. A link that leads to no file (a folder, a loop) goes aside itself, by its name,
// and a plain file takes its place.
TEST(StoreFile, AnUnreadableFileBehindALinkGoesAsideAndTheLinkStillNamesTheStore) {
  {
    TempDir dir;
    dir.write("dotfiles/store.json", "{not json");
    std::filesystem::create_symlink("../dotfiles/store.json", dir / dir.makeFolder("support") / "store.json");
    StoreFile file(dir / "support/store.json");
    file.markUnreadable();
    ASSERT_TRUE(file.write("{}"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "support/store.json"));
    EXPECT_EQ(readFile(dir / "dotfiles/store.json"), "{}");
    const auto copies = asideCopies(dir / "dotfiles");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), "{not json");
    EXPECT_EQ(file.asidePath(), copies[0]);
  }
  for (const std::string loopOrFolder : {"store.json", "../folder"}) {
    SCOPED_TRACE(loopOrFolder);
    TempDir dir;
    dir.makeFolder("folder");
    std::filesystem::create_symlink(loopOrFolder, dir / dir.makeFolder("support") / "store.json");
    StoreFile file(dir / "support/store.json");
    EXPECT_EQ(file.read(), std::nullopt);
    ASSERT_TRUE(file.unreadableFile());
    ASSERT_TRUE(file.write("{}"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "support/store.json"));
    EXPECT_EQ(readFile(dir / "support/store.json"), "{}");
    ASSERT_EQ(asideCopies(dir / "support").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_symlink(asideCopies(dir / "support")[0]));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  }
}

// A task file kept private (its notes may hold secrets) stays private; whatever permissions a
// file has, a write keeps them, in the foreground and the background. A new file gets what the
// umask leaves of read and write for all.
TEST(StoreFile, ARewrittenFileKeepsItsPermissions) {
  TempDir dir;
  for (const auto mode : {std::filesystem::perms(0600), std::filesystem::perms(0640), std::filesystem::perms(0660),
                          std::filesystem::perms(0400)}) {
    for (const bool inBackground : {false, true}) {
      SCOPED_TRACE(testing::Message() << std::oct << static_cast<int>(mode) << (inBackground ? " in the background" : ""));
      const auto path = dir.write("tasks.json", "[]");
      std::filesystem::permissions(path, mode);
      StoreFile file(path);
      if (inBackground) file.writeInBackground([] { return std::string("[1]"); });
      else ASSERT_TRUE(file.write("[1]"));
      file.finishWrites();
      EXPECT_EQ(readFile(path), "[1]");
      EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
      std::filesystem::remove(path);
    }
  }
  const mode_t mask = umask(0);
  umask(mask);
  StoreFile fresh(dir / "new.json");
  ASSERT_TRUE(fresh.write("{}"));
  EXPECT_EQ(std::filesystem::status(dir / "new.json").permissions(), std::filesystem::perms(0666 & ~mask));
}

TEST(FileURL, FoldersRoundTripThroughURLsAndPlainPaths) {
  struct Case {
    std::string path;
    std::string url;
  };
  for (const auto& c : std::vector<Case>{{"/home/ada/Projects", "file:///home/ada/Projects/"},
                                         {"/tmp/with space/ünï", "file:///tmp/with%20space/%C3%BCn%C3%AF/"},
                                         {"/tmp/100%", "file:///tmp/100%25/"}}) {
    EXPECT_EQ(fileURLString(c.path), c.url);
    EXPECT_EQ(pathFromURLString(c.url), std::filesystem::path(c.path));
    EXPECT_EQ(pathFromURLString(c.path + "/"), std::filesystem::path(c.path));
  }
  EXPECT_EQ(fileURLString("/tmp/a.txt", false), "file:///tmp/a.txt");
  EXPECT_EQ(pathFromURLString("relative/path"), std::nullopt);
  EXPECT_EQ(pathFromURLString("http://example.com/"), std::nullopt);
}

TEST(UserDefaults, LaunchArgumentsComeFirstAndLeaveArgvForGtk) {
  UserDefaults::resetLaunchArguments();
  std::vector<std::string> words{"brantic", "-QuorStartPage", "tasks", "--display", ":1",
                                 "-Unknown", "x", "-QuorFullScreen", "YES"};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(words.size());
  UserDefaults::takeLaunchArguments(argc, argv.data());
  ASSERT_EQ(argc, 5);
  EXPECT_STREQ(argv[1], "--display");
  EXPECT_STREQ(argv[3], "-Unknown");
  EXPECT_EQ(argv[5], nullptr);
  EXPECT_EQ(UserDefaults::string("QuorStartPage"), "tasks");
  EXPECT_TRUE(UserDefaults::boolean("QuorFullScreen"));
  UserDefaults::resetLaunchArguments();
}

TEST(UserDefaults, TheKeyFileAnswersWhatNeitherArgumentsNorEnvironmentSet) {
  UserDefaults::resetLaunchArguments();
  test::TempDir config;
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  config.write("Brantic/defaults.ini", "[Defaults]\nQuorExportIllustrations=/tmp/out\n");
  EXPECT_EQ(UserDefaults::string("QuorExportIllustrations"), "/tmp/out");
  EXPECT_EQ(UserDefaults::string("QuorStartPage"), std::nullopt);
  EXPECT_FALSE(UserDefaults::boolean("QuorFullScreen"));
}

TEST(SupportFolder, FollowsQuorSupportDirElseTheDataFolder) {
  setenv("QuorSupportDir", "/somewhere/support", 1);
  EXPECT_EQ(supportFolder(), std::filesystem::path("/somewhere/support"));
  setenv("QuorSupportDir", "", 1);
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(supportFolder(), std::filesystem::path("/data/Brantic"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(supportFolder(), realHomeFolder() / ".local/share/Brantic");
}

TEST(RealHome, ComesFromThePasswordDatabaseNotHOME) {
  // The test main points HOME at a temporary folder.
  EXPECT_NE(realHomeFolder(), std::filesystem::path(getenv("HOME")));
  EXPECT_TRUE(realHomeFolder().is_absolute());
}

// Runs `lookup` in a child that sees `passwd` as /etc/passwd and is user 0 there (private user
// and mount namespaces); its answer, or none when namespaces are not available here.
std::optional<std::string> withPasswordFile(const std::filesystem::path& passwd,
                                            std::string (*lookup)()) {
  int report[2];
  if (pipe(report) != 0) return std::nullopt;
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    auto put = [](const char* file, const std::string& text) { std::ofstream(file) << text; };
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(3);
    put("/proc/self/setgroups", "deny");
    put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0)
      _exit(3);
    const std::string answer = lookup();
    const bool sent = write(report[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    _exit(sent ? 0 : 4);
  }
  close(report[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return answer;
}

TEST(RealHome, ALongPasswordEntryIsStillRead) {
  // glibc suggests a 1024-byte buffer; a long GECOS field must not send the lookup back to $HOME.
  TempDir dir;
  const std::string gecos(3000, 'A');
  const auto passwd = dir.write("passwd", "root:x:0:0:" + gecos + ",,,:/home/long-entry:/bin/sh\n");
  const auto answer = withPasswordFile(passwd, [] {
    auto entry = PasswordEntry::current();
    return entry ? entry->home + "|" + std::to_string(entry->gecos.size()) + "|" + realHomeFolder().string()
                 : std::string("none");
  });
  if (!answer) GTEST_SKIP() << "no private user and mount namespaces here";
  EXPECT_EQ(*answer, "/home/long-entry|3003|/home/long-entry");
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
  EXPECT_EQ(lossyUTF8("plain ü"), "plain ü");
  EXPECT_EQ(lossyUTF8(std::string("a\xff" "b")), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(lossyUTF8(std::string("nul\0kept", 8)), std::string("nul\0kept", 8));
}

TEST(Utf8, TextWithoutNULIsUTF8WhereverItsBytesFall) {
  using namespace std::string_literals;
  // Each case also after 1 to 9 bytes of ASCII, so the byte that decides lies anywhere in or
  // after a word of eight.
  const std::vector<std::pair<std::string, bool>> cases{
      {"", true},           {"plain text", true},     {"caf\xc3\xa9", true}, {"\xe2\x82\xac", true},
      {"\x7f", true},        {"\x80", false},           {"bad \xff", false},   {"cut \xe2\x82", false},
      {"nul\0inside"s, false}, {"\0"s, false},
  };
  for (const auto& [text, valid] : cases)
    for (std::size_t lead = 0; lead <= 9; ++lead)
      EXPECT_EQ(isUTF8WithoutNUL(std::string(lead, 'a') + text), valid) << lead << " then " << text;
}

}  // namespace
}  // namespace quor
