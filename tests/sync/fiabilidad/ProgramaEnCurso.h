#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/Proceso.h"

namespace tolvane::prueba {

// The program itself (TOLVANE_PROGRAMA) started as a separate process, as a
// scheduler starts it, and followed while it runs, for a test that kills it
// or runs another beside it (one that only runs it to its end uses
// EjecutarPrograma, support/Programa.h): no display, the suite's drive under
// `raiz` (on Windows the drives are the system's own, see
// PruebaConPlataforma::EnUnidadesDelSistema), the embedded databases in
// `datos`, and `entorno` on top. Its standard output and error go to files
// of its own beside `raiz`.
class ProgramaEnCurso {
 public:
  ProgramaEnCurso(std::filesystem::path raiz, std::filesystem::path datos,
                  std::map<std::string, std::string> entorno = {});
  ProgramaEnCurso(const ProgramaEnCurso&) = delete;
  ProgramaEnCurso& operator=(const ProgramaEnCurso&) = delete;
  // A program still running when the object goes is killed.
  ~ProgramaEnCurso();

  void Iniciar(const std::string& parametros);
  // With words of its own before the parameter text ("estado", "-n").
  void Iniciar(const std::vector<std::string>& argumentos);
  bool Termino();
  // The exit code, or 128 + the signal that ended it.
  int Esperar();
  // SIGKILL (on Windows TerminateProcess), and waits for it; false when it
  // had ended already.
  bool Matar();

  std::string Salida() const;
  std::string Errores() const;

 private:
  std::filesystem::path raiz_;
  std::filesystem::path datos_;
  std::map<std::string, std::string> entorno_;
  std::filesystem::path salida_;
  std::filesystem::path errores_;
  std::unique_ptr<Proceso> proceso_;
};

// Runs the program to its end and returns its exit code; its messages are
// in `programa`.
int Ejecutar(ProgramaEnCurso& programa, const std::string& parametros);

}  // namespace tolvane::prueba
