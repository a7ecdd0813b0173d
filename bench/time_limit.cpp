// time_limit.cpp - a thread of the bench's own that watches the calls into the modules.
#include "time_limit.h"

#include "bench_console.h"

RunTimeLimit::RunTimeLimit(int seconds, std::vector<std::function<void()>> abandon)
    : limitMs_(static_cast<DWORD>(seconds) * 1000), seconds_(seconds), abandon_(std::move(abandon))
{
    InitializeCriticalSection(&lock_);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    started_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Running before any module is loaded: a new thread starts only once the system has told every
    // loaded module of it, under the loader lock that a module stuck in its entry point holds.
    thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
    if (thread_) WaitForSingleObject(started_, INFINITE);
    WatchCalls(this);
}

RunTimeLimit::~RunTimeLimit()
{
    WatchCalls(nullptr);
    SetEvent(stop_);
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    CloseHandle(started_);
    CloseHandle(stop_);
    DeleteCriticalSection(&lock_);
}

void RunTimeLimit::Began(const std::string& what)
{
    EnterCriticalSection(&lock_);
    what_ = what;
    began_ = GetTickCount();
    running_ = true;
    LeaveCriticalSection(&lock_);
}

void RunTimeLimit::Ended()
{
    // Blocks for good once the limit is ending the run: the call returned too late.
    EnterCriticalSection(&lock_);
    running_ = false;
    LeaveCriticalSection(&lock_);
}

DWORD WINAPI RunTimeLimit::Watch(void* self)
{
    auto* limit = static_cast<RunTimeLimit*>(self);
    SetEvent(limit->started_);
    // A tenth of the limit at most late, and no more than a tenth of a second.
    const DWORD poll = limit->limitMs_ / 10 < 100 ? limit->limitMs_ / 10 : 100;
    while (WaitForSingleObject(limit->stop_, poll) == WAIT_TIMEOUT) {
        EnterCriticalSection(&limit->lock_);
        if (limit->running_ && GetTickCount() - limit->began_ >= limit->limitMs_) limit->EndTheRun();
        LeaveCriticalSection(&limit->lock_);
    }
    return 0;
}

void RunTimeLimit::EndTheRun()
{
    try {
        Say(what_ + " did not return within " + std::to_string(seconds_) + " s: the run is ended");
        for (const auto& undo : abandon_) undo();
        HoldOwnConsole();
    } catch (...) {  // out of memory: end all the same
    }
    TerminateProcess(GetCurrentProcess(), kTimeLimitExitCode);
}
