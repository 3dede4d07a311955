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
bool killDuringCall(const std::function<void()>& work, std::initializer_list<long> calls,
                    bool refuseUnnamedFiles, QString& failure);
