/*
 * Checks where the directory shared by a user's running instances lies, on what terms
 * openPrivateDirectory accepts it, and how sockets of other instances and peers of other users are
 * told apart. On success openPrivateDirectory gives back the path; otherwise it gives nothing and
 * puts the reason in the string passed to it. The tests use real directories, links and sockets,
 * and two of them skip unless run as root.
 */
#include "platform/instance_directory.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/fixtures.h"

namespace kelm {
namespace {

TEST(InstanceDirectoryTest, TheRuntimeDirectoryIsPreferred) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    // From here on, saved only tells whether the variable was set.
    const std::string before = saved != nullptr ? saved : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    EXPECT_EQ(instanceDirectoryPath(), "/run/user/1000/kelm");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(instanceDirectoryPath(), "/tmp/kelm-" + std::to_string(getuid()));
    if (saved != nullptr) setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
}

TEST(InstanceDirectoryTest, AMissingDirectoryIsMadePrivate) {
    test::TempDir dir;
    std::string failure;
    const std::string path = dir.file("kelm");
    ASSERT_EQ(openPrivateDirectory(path, failure), path) << failure;
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(InstanceDirectoryTest, ADirectoryOthersCanReachIsRefused) {
    test::TempDir dir;
    struct Case {
        const char* name;
        mode_t mode;
    };
    // Each mode gives rights to just one class besides the owner, so group and others are tested
    // apart.
    for (const Case& c : {Case{"group may enter", 0710}, Case{"anyone may list", 0704},
                          Case{"anyone may write", 0703}}) {
        const std::string path = dir.file(c.name);
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        // mkdir reduces its mode by the umask, with 022 turning 0703 into 0701, so the exact bits
        // are set with chmod.
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        std::string failure;
        EXPECT_FALSE(openPrivateDirectory(path, failure)) << c.name;
        EXPECT_NE(failure.find("other users"), std::string::npos) << c.name;
    }
}

TEST(InstanceDirectoryTest, ALinkOrAFileInItsPlaceIsRefused) {
    test::TempDir dir;
    // The target would be accepted by itself, which leaves the link as the only ground for
    // refusal.
    const std::string target = dir.file("real");
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    const std::string link = dir.file("link");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    std::string failure;
    EXPECT_FALSE(openPrivateDirectory(link, failure));
    EXPECT_FALSE(openPrivateDirectory(dir.write("file", "x"), failure));
}

TEST(InstanceDirectoryTest, ADirectoryOfAnotherUserIsRefused) {
    if (getuid() != 0) GTEST_SKIP() << "giving a directory away needs root";
    test::TempDir dir;
    const std::string path = dir.file("kelm");
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    // The mode stays 0700, so ownership alone decides.
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    std::string failure;
    EXPECT_FALSE(openPrivateDirectory(path, failure));
    EXPECT_NE(failure.find("another user"), std::string::npos);
}

TEST(InstanceDirectoryTest, OtherInstancesAreTheSocketsBesideOurOwn) {
    test::TempDir dir;
    dir.write("1.sock", "");
    dir.write("22.sock", "");
    dir.write("notes.txt", "");
    // dir.write takes a name within the directory, so the directory and the slash after it are cut
    // off the full path.
    dir.write(ownSocketPath(dir.path()).substr(dir.path().size() + 1), "");
    std::vector<std::string> others = otherSocketPaths(dir.path());
    // Directory entries come in no fixed order.
    std::ranges::sort(others);
    EXPECT_EQ(others, (std::vector<std::string>{dir.file("1.sock"), dir.file("22.sock")}));
}

TEST(InstanceDirectoryTest, ThePeerOfASocketPairIsThisUser) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(peerIsSameUser(pair[0]));
    close(pair[0]);
    close(pair[1]);
    // The descriptor is closed by now, so its peer cannot be looked up, and a failed lookup must
    // count as a stranger.
    EXPECT_FALSE(peerIsSameUser(pair[0]));
}

// A process of another user connects to a socket in a directory it may enter: the check
// names it as a stranger.
TEST(InstanceDirectoryTest, APeerOfAnotherUserIsAStranger) {
    if (getuid() != 0) GTEST_SKIP() << "running a client as another user needs root";
    test::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir.file("s.sock");
    // The address was zeroed, so copying at most one byte less than the array keeps the path
    // terminated.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // On Linux, connecting needs write permission on the socket file as well as passage through
    // its directory.
    ASSERT_EQ(chmod(path.c_str(), 0777), 0);
    ASSERT_EQ(listen(server, 1), 0);
    const pid_t child = fork();
    if (child == 0) {
        const int client = socket(AF_UNIX, SOCK_STREAM, 0);
        // The group has to change first: once the user id is given up, the process may no longer
        // change its group.
        const bool ok = setgid(65534) == 0 && setuid(65534) == 0 &&
                        connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        char byte = 0;
        // This blocks until the parent closes its end, so the client is still alive while its
        // identity is checked.
        if (ok) (void)read(client, &byte, 1);
        // _exit skips destructors, so the child does not remove the TempDir the parent is still
        // using.
        _exit(ok ? 0 : 1);
    }
    pollfd waiting{server, POLLIN, 0};
    // Without the timeout, a client that failed early would leave accept waiting for ever.
    ASSERT_EQ(poll(&waiting, 1, 5000), 1) << "the client never connected";
    const int accepted = accept(server, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    EXPECT_FALSE(peerIsSameUser(accepted));
    // This ends the child's read, so it has to come before waitpid, or both processes would wait
    // for each other.
    close(accepted);
    close(server);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kelm
