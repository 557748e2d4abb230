// SPDX-License-Identifier: MIT
// harlune print --printer, for real: a private CUPS scheduler of the test's own (its
// own configuration folder, a loopback port, stopped at the end) with a virtual PDF
// printer queue (cups-pdf) writing into a scratch folder; the PDF the queue wrote is
// read back page by page. It needs root, as cupsd and its backends do.
#include "tests/tools/harlune/program_test_support.h"
#include "tests/forms/record_test_support.h"
#include "tests/support/pdf_pages.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace {

using namespace programtest;
using Clock = std::chrono::steady_clock;

const char* const QUEUE = "HarluneTestPdf";
const char* const CUPS_PDF_PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

int freeLoopbackPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

bool accepts(int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return ok;
}

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class PrivateCups : public ProgramTest {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "skipped: the private cupsd and the cups-pdf backend need root";
        for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/backend/cups-pdf", CUPS_PDF_PPD})
            if (!fs::exists(tool)) GTEST_SKIP() << "skipped: " << tool << " is missing (scripts/setup.sh installs it)";
        ProgramTest::SetUp();
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        for (const char* sub : {"spool", "cache", "state", "log", "out", "cups-pdf-spool"}) fs::create_directories(dir_ / sub);
        fs::create_directories(dir_ / "tmp");
        fs::permissions(dir_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
        port_ = freeLoopbackPort();
        ASSERT_NE(port_, 0);
        server_ = "127.0.0.1:" + std::to_string(port_);
        write(dir_ / "cupsd.conf", "Listen " + server_ +
                                       "\nLogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                                       "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n");
        const std::string d = dir_.string();
        write(dir_ / "cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d +
                                            "/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
                                            "/state\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                            "ErrorLog " + d + "/log/error_log\nAccessLog " + d +
                                            "/log/access_log\nPageLog " + d +
                                            "/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n");
        // cups-pdf reads the configuration of a queue named in its device URI from its
        // own folder; this one is the test's alone and removed at the end.
        cupsPdfName_ = "harlunetest" + std::to_string(getpid());
        cupsPdfConf_ = "/etc/cups/cups-pdf-" + cupsPdfName_ + ".conf";
        write(cupsPdfConf_, "Out " + d + "/out\nAnonDirName " + d + "/out\nSpool " + d +
                                "/cups-pdf-spool\nLabel 0\nGrp lp\nLog " + d + "/log\n");

        const std::string conf = d + "/cupsd.conf", files = d + "/cups-files.conf";
        cupsd_ = fork();
        if (cupsd_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that dies takes its scheduler with it
            const int log = open((d + "/log/cupsd.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, 1);
            dup2(log, 2);
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
            _exit(127);
        }
        ASSERT_GT(cupsd_, 0);
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!accepts(port_)) {
            int status = 0;
            ASSERT_NE(waitpid(cupsd_, &status, WNOHANG), cupsd_) << "cupsd ended: " << slurp(dir_ / "log/error_log");
            ASSERT_LT(Clock::now(), deadline) << "cupsd does not answer on " << server_;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Outcome added = runShell("timeout 30 /usr/sbin/lpadmin -h " + server_ + " -p " + QUEUE +
                                     " -E -v cups-pdf:/" + cupsPdfName_ + " -P " + CUPS_PDF_PPD,
                                 path("lpadmin.err"));
        ASSERT_EQ(added.status, 0) << added.err;
    }

    void TearDown() override {
        if (cupsd_ > 0) {
            kill(cupsd_, SIGTERM);
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            int status = 0;
            while (waitpid(cupsd_, &status, WNOHANG) == 0) {
                if (Clock::now() > deadline) {
                    kill(cupsd_, SIGKILL);
                    waitpid(cupsd_, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        if (!cupsPdfConf_.empty()) fs::remove(cupsPdfConf_);
        if (!dir_.empty()) ProgramTest::TearDown();
    }

    // harlune with the private scheduler as its print server.
    Outcome harlune(const std::string& args) const {
        return runShell("CUPS_SERVER=" + server_ + " timeout 60 " + HARLUNE_PROGRAM + " " + args, path("stderr"));
    }

    // The PDF the queue wrote, once the job has left the queue (empty after a minute).
    std::string printedPdf() const {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < deadline) {
            const Outcome pending = runShell("timeout 10 lpstat -h " + server_ + " -o " + QUEUE, path("lpstat.err"));
            if (pending.status == 0 && pending.out.empty()) {
                for (const auto& entry : fs::directory_iterator(dir_ / "out"))
                    if (entry.path().extension() == ".pdf") return entry.path().string();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return "";
    }

    int port_ = 0;
    std::string server_, cupsPdfName_, cupsPdfConf_;
    pid_t cupsd_ = -1;
};

// Without a scheduler at the address, the message says so rather than blaming the printer.
TEST(PrintServer, AnUnreachableServerIsNamed) {
    const int port = freeLoopbackPort();
    ASSERT_NE(port, 0);
    const fs::path err = fs::temp_directory_path() / ("print_server_" + std::to_string(getpid()));
    const std::string server = "CUPS_SERVER=127.0.0.1:" + std::to_string(port) + " timeout 60 " + HARLUNE_PROGRAM;
    Outcome listed = runShell(server + " print --printer", err.string());
    EXPECT_EQ(listed.status, 1);
    EXPECT_NE(listed.err.find("cannot reach the print server 127.0.0.1"), std::string::npos) << listed.err;
    Outcome sent = runShell(server + " print " + std::string(HT_EXAMPLES_DIR) + "/group-record.txt --printer Any",
                            err.string());
    EXPECT_EQ(sent.status, 1);
    EXPECT_NE(sent.err.find("cannot reach the print server"), std::string::npos) << sent.err;
    fs::remove(err);
}

TEST_F(PrivateCups, AJobArrivesAtTheQueueAndReadsBack) {
    Outcome listed = harlune("print --printer");
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.rfind(QUEUE, 0), 0u) << listed.out;

    std::vector<std::string> fields(18, "");
    fields[0] = "G-CUPS";
    const std::string group = recordtest::record("1", "groupInfo", fields);
    std::vector<std::string> member(26, "");
    member[4] = recordtest::gbk("王");
    const std::string person = recordtest::record(
        "2", "groupMember", member,
        recordtest::pictureTail(recordtest::photoJpeg(), recordtest::tinyBmp(30, 10), ""));
    Outcome sent = harlune("print " + file("group.txt", group) + " " + file("member.txt", person) + " --printer " +
                           QUEUE + " --copies 1 --media A4");
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_NE(sent.err.find("sent to " + std::string(QUEUE) + " as job"), std::string::npos) << sent.err;

    const std::string pdf = printedPdf();
    ASSERT_FALSE(pdf.empty()) << "no PDF from the queue: " << slurp(dir_ / "log/error_log");
    const std::vector<testsupport::GrayImage> pages = testsupport::renderPdfPages(pdf, 300);
    ASSERT_EQ(pages.size(), 2u);
    const std::string expected[] = {group, person.substr(0, person.find('$'))};
    for (size_t i = 0; i < pages.size(); ++i) {
        auto symbol = testsupport::readPdf417(pages[i].pixels.data(), pages[i].width, pages[i].height);
        ASSERT_TRUE(symbol) << "page " << i + 1;
        EXPECT_EQ(std::string(symbol->begin(), symbol->end()), expected[i]) << "page " << i + 1;
    }
    EXPECT_NEAR(pages[0].width, 2480, 2) << "A4 at 300 dpi";

    Outcome unknown = harlune("print " + path("group.txt") + " --printer NoSuchQueue");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("no printer named NoSuchQueue"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("nothing written or sent"), std::string::npos) << unknown.err;
}

}  // namespace
