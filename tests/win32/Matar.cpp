// matar.exe <milliseconds>: waits for a process named tolvane.exe to start,
// lets it run for the given time and ends it with TerminateProcess, as
// taskkill /F does; taskkill itself takes longer to start than a transfer
// takes to run. Used by tools/windows-caidas.sh and
// tools/windows-cerrojo-guion.sh. Exit code 0 when it killed it, 1 when the
// program had ended first, 2 when none started within 10 s.

#include <windows.h>
// After windows.h, which it relies on:
#include <tlhelp32.h>

#include <cstdlib>

namespace {

DWORD BuscarTolvane() {
  HANDLE foto = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (foto == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W proceso{};
  proceso.dwSize = sizeof proceso;
  DWORD id = 0;
  for (BOOL hay = Process32FirstW(foto, &proceso); hay && id == 0;
       hay = Process32NextW(foto, &proceso)) {
    if (lstrcmpiW(proceso.szExeFile, L"tolvane.exe") == 0) id = proceso.th32ProcessID;
  }
  CloseHandle(foto);
  return id;
}

}  // namespace

int main(int argc, char** argv) {
  const DWORD espera = argc > 1 ? static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10)) : 0;
  for (int intento = 0; intento < 10000; ++intento) {
    if (const DWORD id = BuscarTolvane(); id != 0) {
      HANDLE proceso = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
      if (proceso == nullptr) return 1;
      const bool vivo = WaitForSingleObject(proceso, espera) == WAIT_TIMEOUT;
      if (vivo) TerminateProcess(proceso, 1);
      CloseHandle(proceso);
      return vivo ? 0 : 1;
    }
    Sleep(1);
  }
  return 2;
}
