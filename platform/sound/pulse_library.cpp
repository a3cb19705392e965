// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulse_library.h"

#include "data/runtime_library.h"

namespace tessary::sound {

// Looks up PulseAudio's client functions by name at run time and stores them as typed pointers, so
// the program can start on a system that lacks the library. load() gives the library's name and
// this table to loadRuntimeLibrary(), while bind() does the lookups.
bool PulseLibrary::bind(RuntimeLibrary& library)
{
    // The chain stops at the first name not found, leaving the later pointers untouched, so only a
    // true result means that all can be called. The compiler cannot check a name against its
    // pointer's type: a wrong pairing would call a function through another's signature. A pointer
    // added to the struct needs its lookup here, or it stays null even after success.
    return library.bind(mainloopNew, "pa_threaded_mainloop_new")
           && library.bind(mainloopStart, "pa_threaded_mainloop_start")
           && library.bind(mainloopStop, "pa_threaded_mainloop_stop")
           && library.bind(mainloopFree, "pa_threaded_mainloop_free")
           && library.bind(mainloopLock, "pa_threaded_mainloop_lock")
           && library.bind(mainloopUnlock, "pa_threaded_mainloop_unlock")
           && library.bind(mainloopWait, "pa_threaded_mainloop_wait")
           && library.bind(mainloopSignal, "pa_threaded_mainloop_signal")
           && library.bind(mainloopApi, "pa_threaded_mainloop_get_api") && library.bind(contextNew, "pa_context_new")
           && library.bind(contextSetStateCallback, "pa_context_set_state_callback")
           && library.bind(contextConnect, "pa_context_connect") && library.bind(contextState, "pa_context_get_state")
           && library.bind(contextDisconnect, "pa_context_disconnect") && library.bind(contextUnref, "pa_context_unref")
           && library.bind(streamNew, "pa_stream_new")
           && library.bind(streamSetStateCallback, "pa_stream_set_state_callback")
           && library.bind(streamSetWriteCallback, "pa_stream_set_write_callback")
           && library.bind(streamConnectPlayback, "pa_stream_connect_playback")
           && library.bind(streamState, "pa_stream_get_state")
           && library.bind(streamWritableSize, "pa_stream_writable_size")
           && library.bind(streamBeginWrite, "pa_stream_begin_write") && library.bind(streamWrite, "pa_stream_write")
           && library.bind(streamCork, "pa_stream_cork") && library.bind(streamFlush, "pa_stream_flush")
           && library.bind(streamLatency, "pa_stream_get_latency")
           && library.bind(streamDisconnect, "pa_stream_disconnect") && library.bind(streamUnref, "pa_stream_unref")
           && library.bind(operationUnref, "pa_operation_unref");
}

// Success says only that the functions can be called, not that a server is running: no connection
// is made here.
bool PulseLibrary::load()
{
    // The client library's stable name, the one its headers are for.
    return loadRuntimeLibrary("libpulse.so.0", *this);
}

}  // namespace tessary::sound
