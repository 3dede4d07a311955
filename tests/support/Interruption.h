#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

// Runs work in a child process, a fork of this one, and kills it with
// SIGKILL the moment it enters one of the given system calls (by number,
// SYS_...) for the occurrence-th time, before the call does anything: a
// crash at a chosen point, the same on every run. With refuseUnnamedFiles,
// the child's file system refuses files opened without a name (O_TMPFILE),
// as some file systems do. True when the child was killed there; otherwise
// false, with why in failure (tracing refused, or the work ended first).
bool killDuringCall(const std::function<void()>& work, std::initializer_list<long> calls,
                    bool refuseUnnamedFiles, QString& failure, int occurrence = 1);

// Runs work in a child process the same way, holds it as it enters one of
// the calls for the occurrence-th time, runs meanwhile here (another program
// acting at that very moment), then lets the child go on to its end. True
// when the child was held there and then ended normally.
bool actDuringCall(const std::function<void()>& work, std::initializer_list<long> calls,
                   const std::function<void()>& meanwhile, QString& failure, int occurrence = 1);
