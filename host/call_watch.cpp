// call_watch.cpp - the process's one call watcher.
#include "call_watch.h"

namespace {
CallWatcher* g_watcher = nullptr;
int g_depth = 0;  // calls of the host in progress on the watched thread
}  // namespace

void WatchCalls(CallWatcher* watcher) { g_watcher = watcher; }

WatchedCall::WatchedCall(const std::string& caller, const char* call)
{
    outermost_ = g_depth++ == 0;
    if (outermost_ && g_watcher) g_watcher->Began(caller.empty() ? call : caller + ": " + call);  // named when watched
}

WatchedCall::~WatchedCall()
{
    --g_depth;
    if (outermost_ && g_watcher) g_watcher->Ended();
}
