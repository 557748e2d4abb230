// SPDX-License-Identifier: MIT
// Files written whole or not at all: every failure leaves the previous file as it was
// and no temporary file behind.
#include "platform/files/whole_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WholeFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("whole_file_" + std::to_string(getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path path(const std::string& name) const { return dir_ / name; }
    fs::path file(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return path(name);
    }
    // The names in the folder: no temporary file may stay behind.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir_)) out.insert(entry.path().filename().string());
        return out;
    }

    fs::path dir_;
};

TEST_F(WholeFileTest, NewAndReplacedFilesAppearWhole) {
    const std::vector<uint8_t> bytes(100000, 'x');
    std::string error;
    ASSERT_TRUE(platform::writeWholeFile(path("new.pdf"), bytes, &error)) << error;
    EXPECT_EQ(slurp(path("new.pdf")), std::string(bytes.begin(), bytes.end()));
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(path("new.pdf")).permissions(), fs::perms(0666 & ~mask)) << "as fopen makes it";

    const fs::path old = file("old.pdf", "previous");
    fs::permissions(old, fs::perms(0640));
    platform::WholeFile out;
    ASSERT_TRUE(out.open(old));
    ASSERT_TRUE(out.write("new ", 4));
    EXPECT_EQ(slurp(old), "previous") << "the target changes only at commit";
    EXPECT_EQ(names().size(), 3u) << "the new file lies beside the target";
    ASSERT_TRUE(out.write("bytes", 5));
    ASSERT_TRUE(out.commit()) << out.error();
    EXPECT_EQ(slurp(old), "new bytes");
    EXPECT_EQ(fs::status(old).permissions(), fs::perms(0640)) << "a replaced file keeps its permissions";
    EXPECT_EQ(names(), (std::set<std::string>{"new.pdf", "old.pdf"}));
}

TEST_F(WholeFileTest, AFileNeitherCommittedNorCompleteLeavesThePreviousOne) {
    const fs::path old = file("job.pdf", "previous good file");
    {
        platform::WholeFile out;
        ASSERT_TRUE(out.open(old));
        ASSERT_TRUE(out.write("half a", 6));
    }  // dropped: an error elsewhere, an exception
    EXPECT_EQ(slurp(old), "previous good file");

    // A process killed while writing.
    const pid_t child = fork();
    if (child == 0) {
        platform::WholeFile out;
        if (out.open(old) && out.write("half a", 6)) raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(slurp(old), "previous good file");
    EXPECT_EQ(names().count("job.pdf"), 1u);
}

// A file size limit: the writes fail, and the previous file is still there, whole.
TEST_F(WholeFileTest, AWriteThatFailsLeavesThePreviousFile) {
    const fs::path old = file("big.pdf", "previous good file");
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 65536;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::vector<uint8_t> bytes(200000, 'x');
    std::string error;
    const bool written = platform::writeWholeFile(old, bytes, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(slurp(old), "previous good file");
    EXPECT_EQ(names(), std::set<std::string>{"big.pdf"});
}

TEST_F(WholeFileTest, LinksAreFollowedAndFoldersRefused) {
    const fs::path target = file("target.pdf", "previous");
    fs::create_symlink("target.pdf", path("link.pdf"));
    fs::create_symlink(path("missing.pdf"), path("dangling.pdf"));
    fs::create_symlink("/dev/full", path("full.pdf"));
    fs::create_directory(path("folder.pdf"));
    std::string error;

    ASSERT_TRUE(platform::writeWholeFile(path("link.pdf"), bytesOf("new"), &error)) << error;
    EXPECT_TRUE(fs::is_symlink(path("link.pdf")));
    EXPECT_EQ(slurp(target), "new");

    ASSERT_TRUE(platform::writeWholeFile(path("dangling.pdf"), bytesOf("made"), &error)) << error;
    EXPECT_TRUE(fs::is_symlink(path("dangling.pdf")));
    EXPECT_EQ(slurp(path("missing.pdf")), "made");

    // A device is written in place; its failure deletes nothing.
    EXPECT_FALSE(platform::writeWholeFile(path("full.pdf"), bytesOf("bytes"), &error));
    EXPECT_EQ(error, "No space left on device");
    EXPECT_TRUE(fs::is_symlink(path("full.pdf")));
    EXPECT_TRUE(platform::writeWholeFile("/dev/null", bytesOf("bytes"), &error)) << error;

    EXPECT_FALSE(platform::writeWholeFile(path("folder.pdf"), bytesOf("bytes"), &error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_FALSE(platform::writeWholeFile(path("no-such-folder/x.pdf"), bytesOf("bytes"), &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(names(), (std::set<std::string>{"target.pdf", "link.pdf", "dangling.pdf", "missing.pdf", "full.pdf",
                                              "folder.pdf"}));
}

TEST_F(WholeFileTest, ReadsAreCheckedOnTheOpenFile) {
    using platform::FileKinds;
    using platform::FileRead;
    const fs::path small = file("small.txt", "twelve bytes");
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);  // no one ever writes to it
    fs::create_directory(path("folder"));
    struct Case {
        const char* name;
        fs::path path;
        size_t limit;
        FileKinds kinds;
        FileRead result;
        const char* text;  // the bytes, or the error
    };
    const Case cases[] = {
        {"a regular file", small, 12, FileKinds::RegularOnly, FileRead::Read, "twelve bytes"},
        {"one byte beyond the limit", small, 11, FileKinds::AnyButFolders, FileRead::Failed, "larger than 11 bytes"},
        {"no file", path("none"), 100, FileKinds::AnyButFolders, FileRead::Missing, "No such file or directory"},
        {"a folder", path("folder"), 100, FileKinds::AnyButFolders, FileRead::Failed, "Is a directory"},
        {"a FIFO where a regular file must be: no waiting", path("fifo"), 100, FileKinds::RegularOnly, FileRead::Failed,
         "not a regular file"},
        {"a device where a regular file must be", "/dev/zero", 100, FileKinds::RegularOnly, FileRead::Failed,
         "not a regular file"},
        {"an endless device, up to the limit", "/dev/zero", 100, FileKinds::AnyButFolders, FileRead::Failed,
         "larger than 100 bytes"},
        {"an empty device", "/dev/null", 100, FileKinds::AnyButFolders, FileRead::Read, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "old", error;
        EXPECT_EQ(platform::readWholeFile(c.path, c.limit, c.kinds, out, error), c.result);
        EXPECT_EQ(c.result == FileRead::Read ? out : error, c.text);
    }
}

// Writers racing for one path: the file is one of theirs, whole.
TEST_F(WholeFileTest, WritersAtOnceLeaveOneWholeFile) {
    const fs::path target = path("shared.pdf");
    std::vector<std::vector<uint8_t>> contents;
    for (int t = 0; t < 8; ++t) contents.push_back(std::vector<uint8_t>(50000 + t, uint8_t('a' + t)));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round)
                platform::writeWholeFile(target, contents[t]);
        });
    for (std::thread& t : threads) t.join();
    const std::string got = slurp(target);
    EXPECT_NE(std::find(contents.begin(), contents.end(), std::vector<uint8_t>(got.begin(), got.end())), contents.end());
    EXPECT_EQ(names(), std::set<std::string>{"shared.pdf"});
}

}  // namespace
