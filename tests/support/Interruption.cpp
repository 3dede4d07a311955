/*
 * Forks the current process, stops the child under ptrace before its work starts, then lets it run
 * from one system call stop to the next until it enters a chosen call for the n-th time. There the
 * child is either killed with SIGKILL, or held while the parent runs its own code and then
 * detached to finish. Optionally, before the work starts, the child installs a seccomp filter that
 * refuses unnamed temporary files.
 */
#include "Interruption.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// Makes every later openat with O_TMPFILE fail with EOPNOTSUPP, as a file
// system without unnamed files answers.
bool refuseUnnamedFiles()
{
    // O_TMPFILE includes the O_DIRECTORY bit; masking that bit out leaves only the temporary-file
    // bit, so ordinary directory opens still pass.
    const unsigned flag = unsigned(O_TMPFILE & ~O_DIRECTORY);
    // Loads the call number; for anything but openat it jumps three steps ahead to allow. For
    // openat it loads the flags argument and tests the bit: when set it returns EOPNOTSUPP,
    // otherwise it allows the call.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, flag, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
    // Without no-new-privileges, an unprivileged process may not install a seccomp filter.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Starts work in a child that stops for tracing before it begins; 0 when
// that failed, with why in failure.
pid_t startTraced(const std::function<void()>& work, bool refuseUnnamed, QString& failure)
{
    const pid_t child = ::fork();
    if (child < 0) {
        failure = QStringLiteral("fork failed");
        return 0;
    }
    // The child asks to be traced and stops itself, so the parent can set its options before
    // anything else runs; the filter is installed only after that stop, and each exit code names
    // the step that failed.
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(3);
        ::raise(SIGSTOP);
        if (refuseUnnamed && !refuseUnnamedFiles())
            ::_exit(4);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
        failure = QStringLiteral("the child could not be traced");
        return 0;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    return child;
}

// Lets the child run until it enters one of the calls for the occurrence-th
// time; true with the child stopped there.
bool runUntilCall(pid_t child, std::initializer_list<long> calls, int occurrence, QString& failure)
{
    int status = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) {
            failure = QStringLiteral("the child ended before the call (status %1)")
                          .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            return false;
        }
        // Stops that are not system call stops, such as signal stops, are passed over and the
        // child resumes.
        if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80))
            continue;
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <=
            0) {
            failure = QStringLiteral("system calls cannot be read");
            return false;
        }
        // Each system call stops twice, on entry and on exit; only entries into a listed call
        // count toward occurrence.
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY &&
            std::find(calls.begin(), calls.end(), long(info.entry.nr)) != calls.end() &&
            --occurrence == 0)
            return true;
    }
}

void killChild(pid_t child)
{
    int status = 0;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
}

} // namespace

bool killDuringCall(const std::function<void()>& work, std::initializer_list<long> calls,
                    bool refuseUnnamed, QString& failure, int occurrence)
{
    const pid_t child = startTraced(work, refuseUnnamed, failure);
    if (!child)
        return false;
    const bool reached = runUntilCall(child, calls, occurrence, failure);
    // The child is killed whether or not the call was reached, so no traced child is left running.
    killChild(child);
    return reached;
}

bool actDuringCall(const std::function<void()>& work, std::initializer_list<long> calls,
                   const std::function<void()>& meanwhile, QString& failure, int occurrence)
{
    const pid_t child = startTraced(work, false, failure);
    if (!child)
        return false;
    if (!runUntilCall(child, calls, occurrence, failure)) {
        killChild(child);
        return false;
    }
    // Runs while the child is stopped on entry, before the call does anything; detaching then lets
    // the call go ahead.
    meanwhile();
    ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only an exit code of 0, reached after the work returned, counts as success.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    failure = QStringLiteral("the child did not end normally (status %1)").arg(status);
    return false;
}
