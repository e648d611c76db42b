/*
 * Drives the code that keeps one value in SAV.sav: it writes through write_sav_value and reads
 * back through read_sav_file, which also gives a state, and read_sav_value, which gives the text
 * alone. The tests work on real files in the fixture's folder and check what is left on disk as
 * well as what is returned. Failures are provoked with real obstacles and stderr is captured
 * around the call, so that one line naming the path and the reason can be demanded.
 * progress_problems() outlives a single test, so tests that look at it clear it first.
 */
#include "save/save_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>

#include "common/progress_problems.h"
#include "temp_folder.h"

namespace {

using SaveFileTest = TempFolderTest;

// Compared with the whole folder listing, so a temporary left behind under any name fails the
// test, not just one with a known suffix.
const std::set<std::string> kOnlyTheSaveFile = {"SAV.sav"};

// One newline that is also the last character means one whole line: a second message or a tail
// after it fails. The path is searched as a substring, so a caller may pass just the folder when
// the line names a file inside it.
void expect_one_error_line(const std::string& err, const std::filesystem::path& path,
                           const std::string& reason) {
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(err.ends_with('\n')) << err;
    EXPECT_NE(err.find(path.string()), std::string::npos) << err;
    EXPECT_NE(err.find(reason), std::string::npos) << err;
}

// Takes an errno value and looks for the system's own wording of it, so the expected text follows
// the platform.
void expect_one_error_line(const std::string& err, const std::filesystem::path& path, int error) {
    expect_one_error_line(err, path, std::strerror(error));
}

// Makes any file write past `bytes` fail with EFBIG instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_limit_);
        rlimit limit = old_limit_;
        // Just the soft limit is lowered. The hard limit keeps its old value, which lets an
        // unprivileged process raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
    }
    // The limit and the signal handler belong to the whole process, so both must be put back or
    // later tests could not write larger files.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_limit_);
        signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_limit_{};
    sighandler_t old_handler_{};
};

// An empty value alone does not tell a missing file from one holding "SAV=" with nothing after it;
// the state does.
TEST_F(SaveFileTest, MissingFileReadsAsEmpty) {
    EXPECT_FALSE(sav_file_exists(dir));
    EXPECT_EQ(read_sav_file(dir).state, SavFileState::missing);
    EXPECT_EQ(read_sav_value(dir), "");
}

// Whatever stands in the file's place is reported, never read as a file, and left where it is:
// the open never waits on a pipe, a device is never read, a link to nothing is no first start,
// and a file far past any save is not taken into memory.
TEST_F(SaveFileTest, AnythingButASaveSizedFileInItsPlaceIsNeverReadAndKept) {
    const std::filesystem::path file = dir / "SAV.sav";
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
        std::string reason;
        // The rows that name no state expect this one; the huge file is the one that overrides it.
        SavFileState state = SavFileState::unreadable;
    } cases[] = {
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); },
         std::strerror(EISDIR)},
        {"pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "a pipe, not a file"},
        {"device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "a device, not a file"},
        {"dangling link",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.parent_path() / "gone", p); },
         "a link to nothing"},
        {"huge file",
         [](const std::filesystem::path& p) {
             // The content begins as a valid save, so its size is the one thing that can get it
             // refused.
             write_file(p, "[MAIN]\nSAV={}\n");
             // 3 shifted by 30 bits is 3 GiB, which does not fit an int, hence the ull.
             std::filesystem::resize_file(p, 3ull << 30);  // sparse: no disk is spent on it
         },
         "larger than 1 MiB", SavFileState::damaged},  // set aside by the store, which then saves on
    };
    for (const auto& c : cases) {
        c.make(file);
        testing::internal::CaptureStderr();
        const SavFileText read = read_sav_file(dir);
        expect_one_error_line(testing::internal::GetCapturedStderr(), file, c.reason);
        EXPECT_EQ(read.state, c.state) << c.what;
        EXPECT_EQ(read.value, "") << c.what;
        // symlink_status looks at the link itself. A plain exists() would follow the dangling link
        // and report false though the link is still there.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file))) << c.what;
        // Frees the name for the next case. remove_all clears the folder with its content but
        // removes a link without touching what it points to.
        std::filesystem::remove_all(file);
    }
}

TEST_F(SaveFileTest, WriteProducesExactlyTwoLinesAndReplacesTheOldFile) {
    ASSERT_TRUE(write_sav_value(dir, R"({"A":1})"));
    ASSERT_TRUE(write_sav_value(dir, R"({"B":2})"));
    EXPECT_TRUE(sav_file_exists(dir));
    EXPECT_EQ(read_sav_file(dir).state, SavFileState::read);
    // The value stands in the file raw; the backslashes here belong to the C++ literal.
    EXPECT_EQ(read_file(dir / "SAV.sav"), "[MAIN]\nSAV={\"B\":2}\n");
    EXPECT_EQ(entries(), kOnlyTheSaveFile);
}

TEST_F(SaveFileTest, ValuesRoundTripExactly) {
    // Each value could trip a line-based reader: quotes, an equals sign, a section name,
    // multi-byte UTF-8, a leading comment sign, and 200 KiB ending in a quote, which is still
    // below the 1 MiB limit.
    const std::string values[] = {
        R"({"say":"\"hi\"","semi":"a;b","hash":"#x","eq":"k=v","ini":"[MAIN]"})",
        "{\"name\":\"V\xc3\xb6rlin \xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac\"}",
        ";starts like a comment",
        "#starts like a comment",
        std::string(200 * 1024, 'x') + "\"end\"",
    };
    for (const std::string& value : values) {
        ASSERT_TRUE(write_sav_value(dir, value));
        EXPECT_EQ(read_sav_value(dir), value) << value.substr(0, 60);
    }
}

TEST_F(SaveFileTest, ReaderToleratesHandEditedFiles) {
    // The value runs from the first equals sign to the line's end with outer blanks trimmed, so
    // "a=b;c#d" stays whole and the blanks inside {"a" : 1} survive. The key has to match in full
    // and stand under [MAIN]: SAVE, or SAV under another section, gives an empty value.
    const struct {
        const char* content;
        const char* value;
    } cases[] = {
        {"[MAIN]\r\nSAV={}\r\n", "{}"},
        {"  [MAIN]  \n  SAV  =  {\"a\" : 1}  \n", "{\"a\" : 1}"},
        {"; note\n# note\n[OTHER]\nSAV=wrong\n[MAIN]\nOTHER=x\n;SAV=commented\nSAV=right\n[LATER]\nSAV=late\n",
         "right"},
        {"[MAIN]\nSAV=a=b;c#d", "a=b;c#d"},
        {"[MAIN]\nSAV=\n", ""},
        {"SAV=no section\n", ""},
        {"[OTHER]\nSAV=other section\n", ""},
        {"[MAIN]\nSAVE=other key\n", ""},
        {"", ""},
        {"\xff\xfe[MAI", ""},
        {"\xEF\xBB\xBF[MAIN]\r\nSAV={\"a\":1}\r\n", "{\"a\":1}"},
    };
    for (const auto& c : cases) {
        write_file(dir / "SAV.sav", c.content);
        EXPECT_EQ(read_sav_value(dir), c.value) << c.content;
    }
}

TEST_F(SaveFileTest, FolderThatCannotHoldFilesFailsWithOneLineOnStderr) {
    write_file(dir / "file", "not a folder");
    // A path below a regular file fails with ENOTDIR whoever runs the test, whereas permission
    // bits would not stop root.
    const std::filesystem::path bad = dir / "file" / "sub";
    progress_problems().clear();

    testing::internal::CaptureStderr();
    const bool written = write_sav_value(bad, "{}");
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(written);
    expect_one_error_line(err, bad, ENOTDIR);
    EXPECT_EQ(progress_problems().untold(), ProgressProblem::folder_refuses);
    EXPECT_FALSE(sav_file_exists(bad));
    EXPECT_EQ(read_sav_value(bad), "");
}

TEST_F(SaveFileTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    ASSERT_TRUE(write_sav_value(dir, "old"));
    progress_problems().clear();
    // Starts as true so that the later check proves the call set it to false.
    bool written = true;
    std::string err;
    {
        // The captured stderr goes to a file too and so falls under the same limit. The block ends
        // before the checks, which lifts the limit before they read files or print.
        const FileSizeLimit limit(4096);  // room for the error line, not for the value
        testing::internal::CaptureStderr();
        written = write_sav_value(dir, std::string(200 * 1024, 'n'));
        err = testing::internal::GetCapturedStderr();
    }
    EXPECT_FALSE(written);
    expect_one_error_line(err, dir, EFBIG);
    // EFBIG is reported to the player as the same problem as a full disk.
    EXPECT_EQ(progress_problems().untold(), ProgressProblem::disk_full)
        << "the player is told there is no room";
    EXPECT_EQ(read_sav_value(dir), "old");
    EXPECT_EQ(entries(), kOnlyTheSaveFile);
}

// A player who keeps the save on another disk links it there: the file the link leads to is
// replaced, with the temporary beside it, and the link stays a link.
TEST_F(SaveFileTest, ASaveThatIsALinkIsWrittenThroughToItsTarget) {
    std::filesystem::create_directory(dir / "other-disk");
    const std::filesystem::path target = dir / "other-disk" / "SAV.sav";
    write_file(target, "[MAIN]\nSAV=old\n");
    std::filesystem::create_directory(dir / "saves");
    std::filesystem::create_symlink(target, dir / "saves" / "SAV.sav");
    ASSERT_TRUE(write_sav_value(dir / "saves", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "saves" / "SAV.sav"));
    EXPECT_EQ(read_file(target), "[MAIN]\nSAV=new\n");
    // A count of one in each folder shows that no temporary stayed beside the target or beside the
    // link.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "other-disk"), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "saves"), {}), 1);
}

// A link planted at the temporary's old fixed name is never written through: what it leads to
// stays as it was.
TEST_F(SaveFileTest, ALinkAtATemporarysNameIsNeverFollowed) {
    const std::filesystem::path victim = dir / "victim.txt";
    write_file(victim, "keep me");
    std::filesystem::create_symlink(victim, dir / "SAV.sav.tmp");
    // Several writes in a row, so that later saves are covered as well as the first; the last one
    // stores "v2".
    for (int write = 0; write < 3; ++write) ASSERT_TRUE(write_sav_value(dir, "v" + std::to_string(write)));
    EXPECT_EQ(read_file(victim), "keep me");
    EXPECT_EQ(read_sav_value(dir), "v2");
}

TEST_F(SaveFileTest, FailedReplaceRemovesTheTemporary) {
    // The rename of a finished temporary onto a folder fails with EISDIR, so this reaches the
    // clean-up after the last step of a write.
    std::filesystem::create_directory(dir / "SAV.sav");  // a folder in the way of the rename
    testing::internal::CaptureStderr();
    EXPECT_FALSE(write_sav_value(dir, "{}"));
    expect_one_error_line(testing::internal::GetCapturedStderr(), dir / "SAV.sav", EISDIR);
    EXPECT_EQ(entries(), kOnlyTheSaveFile);
}

}  // namespace
