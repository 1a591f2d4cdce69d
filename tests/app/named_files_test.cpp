// The program, given a file or folder it cannot take, says why and ends
// before it does anything else: a pipe (which would wait for a writer that
// never comes) and an empty folder name.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

// Runs the program with `args`, its standard error going to `errors` and
// its user's data folder inside `home`. A run that blocks is ended by an
// alarm after a minute, which shows as -1. The child only opens and execs:
// everything it needs is made before the fork.
int runProgram(std::vector<std::string> args, const fs::path& home, const fs::path& errors) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0)
            env.emplace_back(*e);
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_DATA_HOME=" + home.string());
    args.insert(args.begin(), "brixolan");
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    return waitChild(forkChild([&] {
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return 126;
        ::dup2(fd, 2);
        ::close(fd);
        ::alarm(60);  // survives the exec
        ::execve(BRIXOLAN_EXECUTABLE, argv.data(), envp.data());
        return 127;
    }));
}

std::string contentsOf(const fs::path& file) {
    std::ostringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
}

}  // namespace

TEST(NamedFiles, APipeOrAnEmptyFolderNameEndsTheRunAtOnceSayingWhy) {
    TempFolder tmp;
    const fs::path pipe = tmp.path / "levels.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string data = (tmp.path / "data").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--headless", "--data-dir", data, "--levels", pipe.string()},
         1,
         "brixolan: " + pipe.string() + " is a pipe, not a file\n"},
        {{"--headless", "--data-dir", data, "--input", pipe.string()},
         1,
         "brixolan: " + pipe.string() + " is a pipe, not a file\n"},
        {{"--headless", "--frames", "1", "--data-dir", ""},
         2,
         "brixolan: --data-dir needs a folder, not an empty name\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 2] + " " + c.args.back());
        const fs::path errors = tmp.path / "stderr.txt";
        EXPECT_EQ(runProgram(c.args, tmp.path, errors), c.status);
        EXPECT_NE(contentsOf(errors).find(c.message), std::string::npos) << contentsOf(errors);
    }
}
