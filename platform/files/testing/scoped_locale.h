// For tests: the process's locale (LC_ALL) set for a test's duration and put
// back afterwards. The ANSI code page follows the locale when an image is
// made current, so set the locale first, then make the image current.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace platform::testing {

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* locale) {
    if (const char* value = ::getenv("LC_ALL")) saved_ = value;
    ::setenv("LC_ALL", locale, 1);
  }
  ~ScopedLocale() {
    if (saved_) {
      ::setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace platform::testing
