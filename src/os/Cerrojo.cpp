#include "os/Cerrojo.h"

#include <unistd.h>  // close(), also in MinGW's C runtime

#include <utility>

// Taking the lock is the system's (CerrojoPosix.cpp, CerrojoWindows.cpp);
// holding it is alike: the descriptor is the lock.

namespace tolvane {

Cerrojo::Cerrojo(Cerrojo&& otro) noexcept : fd_(std::exchange(otro.fd_, -1)) {}

Cerrojo& Cerrojo::operator=(Cerrojo&& otro) noexcept {
  if (this != &otro) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(otro.fd_, -1);
  }
  return *this;
}

// Closing the only descriptor of the open file releases its lock.
Cerrojo::~Cerrojo() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tolvane
