#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tolvane {

// Numbers of the run-time errors that routines raise or test for. The values
// are the ones the suite's programs and their callers already know.
namespace nro_error {
inline constexpr std::int32_t kLlamadaNoValida = 5;  // invalid procedure call or argument
inline constexpr std::int32_t kDesbordamiento = 6;   // overflow
inline constexpr std::int32_t kTiposNoCoinciden = 13;
inline constexpr std::int32_t kArchivoNoEncontrado = 53;
inline constexpr std::int32_t kErrorEntradaSalida = 57;
inline constexpr std::int32_t kDiscoLleno = 61;
inline constexpr std::int32_t kPermisoDenegado = 70;
inline constexpr std::int32_t kRutaNoEncontrada = 76;
inline constexpr std::int32_t kUsoNoValidoDeNull = 94;
inline constexpr std::int32_t kBofOEof = 3021;                     // no current record
inline constexpr std::int32_t kElementoNoEncontrado = 3265;        // no field of that name
inline constexpr std::int32_t kObjetoCerrado = 3704;               // operation on a closed object
inline constexpr std::int32_t kErrorEnComando = -2147217900;       // 0x80040E14
inline constexpr std::int32_t kObjetoNoExiste = -2147217865;       // 0x80040E37
inline constexpr std::int32_t kViolacionIntegridad = -2147217873;  // 0x80040E2F
inline constexpr std::int32_t kTiempoAgotado = -2147217871;        // 0x80040E31
inline constexpr std::int32_t kFalloGeneral = -2147467259;         // 0x80004005
}  // namespace nro_error

// The one failure record of the system: a 32-bit number, a description and
// the name of whoever raised it. Routines throw it; the error styles of
// Trampa.h decide what happens next.
class ErrorEjecucion : public std::runtime_error {
 public:
  ErrorEjecucion(std::int32_t numero, std::string descripcion, std::string origen = "tolvane");

  std::int32_t Numero() const noexcept { return numero_; }
  const std::string& Descripcion() const noexcept { return descripcion_; }
  const std::string& Origen() const noexcept { return origen_; }

 private:
  std::int32_t numero_;
  std::string descripcion_;
  std::string origen_;
};

}  // namespace tolvane
