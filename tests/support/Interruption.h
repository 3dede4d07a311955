#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

// Runs work in a child process, a fork of this one, and kills it with
// SIGKILL the moment it enters the first of the given system calls (by
// number, SYS_...), before the call does anything: a crash at a chosen
// point, the same on every run. With refuseUnnamedFiles, the child's
// file system refuses files opened without a name (O_TMPFILE), as some
// file systems do. True when the child was killed there; otherwise false,
// with why in failure (tracing refused, or the work ended first).
// With occurrence n, the child is killed at the n-th entry into any of the calls.
bool killDuringCall(const std::function<void()>& work, std::initializer_list<long> calls,
                    bool refuseUnnamedFiles, QString& failure, int occurrence = 1);

// Runs work in a child the same way, holds it at its entry into the first of
// the calls while meanwhile runs in this process (another program acting at
// that very moment), then lets the call and the rest of the work go on. True
// when the child was held there and then ended of itself; otherwise false,
// with why in failure. What the work saw, it leaves in files.
bool runDuringCall(const std::function<void()>& work, std::initializer_list<long> calls,
                   const std::function<void()>& meanwhile, QString& failure);
