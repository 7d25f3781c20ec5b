#ifndef _WIN32

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "os/Ocupantes.h"
#include "os/Rutas.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// The first bytes of a file of /proc, which has no size to go by.
std::string Leer(const fs::path& ruta, std::size_t maximo) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::string texto(maximo, '\0');
  archivo.read(texto.data(), static_cast<std::streamsize>(maximo));
  texto.resize(static_cast<std::size_t>(archivo.gcount()));
  return texto;
}

// The command line with blanks between its words, or the program's name.
std::string Programa(const fs::path& proceso) {
  std::string linea = Leer(proceso / "cmdline", 256);
  while (!linea.empty() && linea.back() == '\0') linea.pop_back();
  for (char& c : linea) {
    if (c == '\0') c = ' ';
  }
  if (!linea.empty()) return linea;
  linea = Leer(proceso / "comm", 64);
  if (!linea.empty() && linea.back() == '\n') linea.pop_back();
  return linea;
}

// Whether the descriptor `fd` of the process holds a lock: its lock is the
// open file's, which every process that inherited it shares. A descriptor
// whose details cannot be read counts as holding it.
bool TieneCerrojo(const fs::path& proceso, const std::string& fd) {
  std::ifstream detalles(proceso / "fdinfo" / fd);
  if (!detalles) return true;
  for (std::string linea; std::getline(detalles, linea);) {
    if (linea.starts_with("lock:")) return true;
  }
  return false;
}

}  // namespace

std::vector<Ocupante> OcupantesDe(const Plataforma& sistema, std::string_view ruta) {
  std::vector<Ocupante> ocupantes;
  struct stat archivo {};
  if (::lstat(RutaLocal(sistema, ruta).c_str(), &archivo) != 0 || !S_ISREG(archivo.st_mode)) {
    return ocupantes;
  }
  std::error_code error;
  for (const fs::directory_entry& proceso : fs::directory_iterator("/proc", error)) {
    const std::string nombre = proceso.path().filename().string();
    unsigned long pid = 0;
    const auto [fin, mal] = std::from_chars(nombre.data(), nombre.data() + nombre.size(), pid);
    if (mal != std::errc() || fin != nombre.data() + nombre.size()) continue;
    std::error_code sinPermiso;
    for (const fs::directory_entry& fd :
         fs::directory_iterator(proceso.path() / "fd", sinPermiso)) {
      struct stat abierto {};
      if (::stat(fd.path().c_str(), &abierto) != 0 || abierto.st_dev != archivo.st_dev ||
          abierto.st_ino != archivo.st_ino ||
          !TieneCerrojo(proceso.path(), fd.path().filename().string())) {
        continue;
      }
      ocupantes.push_back({pid, Programa(proceso.path())});
      break;
    }
  }
  return ocupantes;
}

}  // namespace tolvane

#endif
