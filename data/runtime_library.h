// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A shared library loaded when it is first needed rather than mapped at every start.
#pragma once

#include <dlfcn.h>

namespace tessary {

// The functions of one library, by their declared types, looked up by name:
//
//     struct Fftw {
//         decltype(&fftw_execute) execute = nullptr;
//         bool bind(RuntimeLibrary& library) { return library.bind(execute, "fftw_execute"); }
//     };
//
// A library once loaded stays loaded for the process's life: threads and handlers it starts may
// outlive the caller's last call, and the functions bound are kept in plain pointers.
class RuntimeLibrary {
public:
    // `soname`: the library's stable name, the one its headers are for ("libfftw3.so.3").
    explicit RuntimeLibrary(const char* soname) : handle_(::dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}

    bool loaded() const { return handle_ != nullptr; }

    // Sets `function` to the library's function `name`; false, with `function` null, when the
    // library or the function is missing.
    template <typename Function>
    bool bind(Function& function, const char* name)
    {
        function = handle_ != nullptr ? reinterpret_cast<Function>(::dlsym(handle_, name)) : nullptr;
        return function != nullptr;
    }

private:
    void* handle_;
};

// Loads `soname` and binds every function of `functions` (a struct with a bind(RuntimeLibrary&)
// as above); with the library or any function missing, `functions` is left as it was made (every
// pointer null) and the result is false.
template <typename Functions>
bool loadRuntimeLibrary(const char* soname, Functions& functions)
{
    RuntimeLibrary library(soname);
    if (library.loaded() && functions.bind(library))
        return true;
    functions = Functions{};
    return false;
}

// The functions of `soname` bound, or every one null.
template <typename Functions>
Functions runtimeLibrary(const char* soname)
{
    Functions functions;
    loadRuntimeLibrary(soname, functions);
    return functions;
}

}  // namespace tessary
