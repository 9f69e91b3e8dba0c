#include "engine/host/Module.h"

#include <dlfcn.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#ifndef TRICKDOOR_INSTALL_LIBDIR
#define TRICKDOOR_INSTALL_LIBDIR "lib/trickdoor"
#endif

namespace eng {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> candidates(const char* fileName, const char* variable) {
    std::vector<fs::path> out;
    if (const char* named = std::getenv(variable); named != nullptr && *named != '\0') {
        out.emplace_back(named);
        return out;
    }
    if (char* base = SDL_GetBasePath()) {
        const fs::path bin(base);
        SDL_free(base);
        out.push_back(bin / fileName);
        out.push_back(bin.parent_path().parent_path() / TRICKDOOR_INSTALL_LIBDIR / fileName);
    }
    return out;
}

}  // namespace

Module Module::open(const char* fileName, const char* variable, const std::string& what) {
    Module m;
    m.what_ = what;
    std::string tried;
    for (const fs::path& file : candidates(fileName, variable)) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            tried += (tried.empty() ? "" : ", ") + file.string();
            continue;
        }
        m.file_ = file.string();
        m.handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (m.handle_ == nullptr) {
            const char* why = dlerror();
            m.error_ = "the " + what + " " + m.file_ + " does not load (" + (why ? why : "unknown") + ")";
        }
        return m;
    }
    m.error_ = "no " + what + " (" + fileName + " is not in " + (tried.empty() ? "any folder" : tried) + ")";
    return m;
}

Module::Module(Module&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      file_(std::move(other.file_)),
      what_(std::move(other.what_)),
      error_(std::move(other.error_)) {}

Module& Module::operator=(Module&& other) noexcept {
    if (this != &other) {
        if (handle_ != nullptr) dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        file_ = std::move(other.file_);
        what_ = std::move(other.what_);
        error_ = std::move(other.error_);
    }
    return *this;
}

Module::~Module() {
    if (handle_ != nullptr) dlclose(handle_);
}

void* Module::symbol(const char* name) {
    if (handle_ == nullptr) return nullptr;
    void* found = dlsym(handle_, name);
    if (found == nullptr) error_ = "the " + what_ + " " + file_ + " lacks its entry point " + name;
    return found;
}

}  // namespace eng
