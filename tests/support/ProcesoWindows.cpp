/*
 * Builds a quoted command line and a sorted Unicode environment block, then starts the child with
 * CreateProcessW so that it inherits only two file handles, used as its output and error. Only the
 * process handle is kept. Estado closes that handle when Proceso goes, and terminado caches the
 * end so later calls skip the wait. Exit codes come from GetExitCodeProcess, and PorSenal is
 * always false here.
 */
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "os/Ancho.h"
#include "support/Proceso.h"

namespace tolvane::prueba {
namespace {

// One word of a command line as the C runtime splits it again: in quotes,
// backslashes doubled before a quote.
std::wstring Citado(const std::wstring& palabra) {
  std::wstring citado = L"\"";
  std::size_t barras = 0;
  for (const wchar_t c : palabra) {
    if (c == L'\\') {
      ++barras;
      continue;
    }
    citado.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
    barras = 0;
    citado += c;
  }
  citado.append(barras * 2, L'\\');
  return citado + L"\"";
}

// A file for a standard stream of the child, inheritable.
HANDLE ArchivoHeredable(const std::filesystem::path& ruta) {
  // bInheritHandle is TRUE so CreateProcessW can pass the handle on; CREATE_ALWAYS empties an
  // existing file, and the share flags let other handles read or write it meanwhile.
  SECURITY_ATTRIBUTES atributos{sizeof atributos, nullptr, TRUE};
  HANDLE archivo = CreateFileW(ruta.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &atributos, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (archivo == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("no se pudo crear " + ruta.string());
  }
  return archivo;
}

bool MenorSinMayusculas(const std::string& a, const std::string& b) {
  // A length of -1 means null-terminated; TRUE ignores case, and the ordinal comparison involves
  // no locale.
  return CompareStringOrdinal(Ancho(a).c_str(), -1, Ancho(b).c_str(), -1, TRUE) == CSTR_LESS_THAN;
}

}  // namespace

struct Proceso::Estado {
  HANDLE proceso = nullptr;
  bool terminado = false;
  ~Estado() {
    if (proceso != nullptr) CloseHandle(proceso);
  }
};

Proceso::Proceso(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                 const std::map<std::string, std::string>& entorno,
                 const std::filesystem::path& salida, const std::filesystem::path& errores)
    : estado_(std::make_unique<Estado>()) {
  // lpApplicationName is null, so CreateProcessW takes the program from the first word: here its
  // absolute path with backslashes.
  std::wstring linea = Citado(std::filesystem::absolute(programa).make_preferred().wstring());
  for (const std::string& argumento : argumentos) linea += L" " + Citado(Ancho(argumento));
  // The environment block: NAME=value strings, sorted without regard to case
  // as Windows keeps it, then an empty one.
  std::vector<std::pair<std::string, std::string>> ordenado(entorno.begin(), entorno.end());
  std::sort(ordenado.begin(), ordenado.end(),
            [](const auto& a, const auto& b) { return MenorSinMayusculas(a.first, b.first); });
  std::wstring bloque;
  // Each NAME=value ends in a null and one more null closes the block; with no variables the block
  // is a single null.
  for (const auto& [nombre, valor] : ordenado) bloque += Ancho(nombre + "=" + valor) + L'\0';
  bloque += L'\0';

  HANDLE flujos[] = {ArchivoHeredable(salida), ArchivoHeredable(errores)};
  // Only the two streams are inherited, not whatever else of the test's is
  // inheritable at that moment.
  SIZE_T tamano = 0;
  // The first call only reports the size a one-attribute list needs; the second builds the list in
  // that memory.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &tamano);
  std::vector<char> memoria(tamano);
  auto* lista = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(memoria.data());
  InitializeProcThreadAttributeList(lista, 1, 0, &tamano);
  UpdateProcThreadAttribute(lista, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, flujos, sizeof flujos,
                            nullptr, nullptr);
  STARTUPINFOEXW inicio{};
  inicio.StartupInfo.cb = sizeof inicio;
  inicio.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  inicio.StartupInfo.hStdOutput = flujos[0];
  inicio.StartupInfo.hStdError = flujos[1];
  inicio.lpAttributeList = lista;
  PROCESS_INFORMATION proceso{};
  const BOOL creado =
      CreateProcessW(nullptr, linea.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT,
                     bloque.data(), nullptr, &inicio.StartupInfo, &proceso);
  // Read right after the call, before the cleanup calls below can overwrite it.
  const DWORD error = GetLastError();
  DeleteProcThreadAttributeList(lista);
  // The parent's copies of the files are closed whether or not the child started; a started child
  // keeps its inherited ones.
  for (HANDLE flujo : flujos) CloseHandle(flujo);
  if (!creado) {
    throw std::runtime_error("no se pudo iniciar " + programa.string() + " (error " +
                             std::to_string(error) + ")");
  }
  // The thread handle is not needed; the process handle is enough for waiting and killing.
  CloseHandle(proceso.hThread);
  estado_->proceso = proceso.hProcess;
}

Proceso::~Proceso() {
  Matar();
}

bool Proceso::Termino() {
  if (!estado_->terminado && WaitForSingleObject(estado_->proceso, 0) == WAIT_OBJECT_0) {
    estado_->terminado = true;
  }
  return estado_->terminado;
}

int Proceso::Esperar() {
  if (!estado_->terminado) {
    WaitForSingleObject(estado_->proceso, INFINITE);
    estado_->terminado = true;
  }
  DWORD codigo = 0;
  GetExitCodeProcess(estado_->proceso, &codigo);
  return static_cast<int>(codigo);
}

bool Proceso::PorSenal() {
  return false;
}

bool Proceso::Matar() {
  if (Termino()) return false;
  // The exit code taskkill /F leaves.
  TerminateProcess(estado_->proceso, 1);
  Esperar();
  return true;
}

std::map<std::string, std::string> EntornoPropioCon(
    const std::map<std::string, std::string>& variables) {
  // With a case-blind map, a parent's Path does not sit beside a given PATH, because emplace keeps
  // the entry from variables.
  std::map<std::string, std::string, decltype(&MenorSinMayusculas)> sinMayusculas(
      variables.begin(), variables.end(), &MenorSinMayusculas);
  wchar_t* propio = GetEnvironmentStringsW();
  for (const wchar_t* v = propio; *v != L'\0'; v += wcslen(v) + 1) {
    const std::string variable = DesdeAncho(v);
    // "=C:=C:\..." keeps a drive's current folder; not a variable.
    const auto igual = variable.find('=');
    // igual > 0 skips entries whose name would be empty.
    if (igual != std::string::npos && igual > 0) {
      sinMayusculas.emplace(variable.substr(0, igual), variable.substr(igual + 1));
    }
  }
  FreeEnvironmentStringsW(propio);
  // The result is an ordinary case-sensitive map, but its names are already unique without regard
  // to case.
  return {sinMayusculas.begin(), sinMayusculas.end()};
}

}  // namespace tolvane::prueba

#endif
