/*
 * Starts the program as a child process with a fixed environment and follows it, its output and
 * errors going to files beside `raiz`. Iniciar refuses while a run is still going; Termino,
 * Esperar and Matar treat a never-started program as ended, and Ejecutar is Iniciar followed by
 * Esperar.
 */
#include "ProgramaEnCurso.h"

#include <stdexcept>

#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {

ProgramaEnCurso::ProgramaEnCurso(std::filesystem::path raiz, std::filesystem::path datos,
                                 std::map<std::string, std::string> entorno)
    : raiz_(std::move(raiz)), datos_(std::move(datos)), entorno_(std::move(entorno)) {
  // Counts across every object, so each gets file names of its own: the first writes
  // programa-1.salida.txt, the second programa-2.salida.txt.
  static int instancias = 0;
  const std::string nombre = "programa-" + std::to_string(++instancias);
  salida_ = raiz_.parent_path() / (nombre + ".salida.txt");
  errores_ = raiz_.parent_path() / (nombre + ".errores.txt");
}

ProgramaEnCurso::~ProgramaEnCurso() = default;

void ProgramaEnCurso::Iniciar(const std::string& parametros) {
  Iniciar(std::vector<std::string>{parametros});
}

void ProgramaEnCurso::Iniciar(const std::vector<std::string>& argumentos) {
  if (proceso_ && !proceso_->Termino()) throw std::logic_error("el programa ya está corriendo");
  // An invalid Qt platform makes sure that no window system is touched.
  std::map<std::string, std::string> variables = entorno_;
  // emplace keeps a key already present, so a value given in `entorno` wins over these.
  variables.emplace("QT_QPA_PLATFORM", "no-existe");
  variables.emplace("TOLVANE_RAIZ", raiz_.string());
  variables.emplace("TOLVANE_DATOS", datos_.string());
  std::map<std::string, std::string> completo = EntornoPropioCon(variables);
  // Removed after merging the process's own environment, which may carry them.
  completo.erase("DISPLAY");
  completo.erase("WAYLAND_DISPLAY");
  // The previous Proceso goes before the new one opens the same output files.
  proceso_.reset();
  proceso_ = std::make_unique<Proceso>(TOLVANE_PROGRAMA, argumentos, completo, salida_, errores_);
}

bool ProgramaEnCurso::Termino() {
  return !proceso_ || proceso_->Termino();
}

int ProgramaEnCurso::Esperar() {
  return proceso_ ? proceso_->Esperar() : 0;
}

bool ProgramaEnCurso::Matar() {
  return proceso_ && proceso_->Matar();
}

std::string ProgramaEnCurso::Salida() const {
  return LeerBytes(salida_);
}

std::string ProgramaEnCurso::Errores() const {
  return LeerBytes(errores_);
}

int Ejecutar(ProgramaEnCurso& programa, const std::string& parametros) {
  programa.Iniciar(parametros);
  return programa.Esperar();
}

}  // namespace tolvane::prueba
