#pragma once
// A shared library of the game's own (the movie decoder, the web client), opened when first needed
// so that the libraries it brings are not mapped at start-up. It is looked for beside the
// executable (a build tree), then in "<prefix>/<libdir>/trickdoor" (an installed game); an
// environment variable may name the file outright.
#include <string>

namespace eng {

class Module {
public:
    // `fileName` is the library's name ("libtrickdoor_web.so"), `variable` the environment
    // variable that may name another file, `what` its name in an error ("web client": "no web client (...)").
    static Module open(const char* fileName, const char* variable, const std::string& what);

    Module() = default;
    Module(Module&& other) noexcept;
    Module& operator=(Module&& other) noexcept;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    // Gives the handle back; the library stays mapped for the rest of the process (the libraries it
    // brings, TLS ones above all, do not take being unloaded well).
    ~Module();

    [[nodiscard]] bool loaded() const { return handle_ != nullptr; }
    // Why it is not loaded, or which entry point it lacks.
    [[nodiscard]] const std::string& error() const { return error_; }
    // The entry point of that name; null (and error() says so) when the library lacks it.
    void* symbol(const char* name);

private:
    void* handle_ = nullptr;
    std::string file_;
    std::string what_;
    std::string error_;
};

}  // namespace eng
