#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/motores/MotoresReales.h"
#include "os/Plataforma.h"
#include "sesion/Sesion.h"

namespace tolvane::prueba {

// A clock that says what the test tells it.
class RelojFijo final : public Reloj {
 public:
  FechaHora ahora{2024, 3, 5, 14, 7, 9};
  FechaHora Ahora() const override { return ahora; }
};

// An environment made of a map; names of variables are compared exactly.
class AmbienteDePrueba final : public Ambiente {
 public:
  std::map<std::string, std::string> variables;
  std::string maquina = "pc01";
  std::string usuario = "caja1";

  std::optional<std::string> Variable(std::string_view nombre) const override;
  std::string NombreMaquina() const override { return maquina; }
  std::string UsuarioSistema() const override { return usuario; }
};

// Message boxes answered from a script; each one shown is recorded.
class DialogosGuionados final : public Dialogos {
 public:
  struct Mensaje {
    std::string texto;
    int estilo;
    std::string titulo;
  };
  std::deque<int> respuestas;  // answers in order; 1 (OK) when it runs out
  std::vector<Mensaje> mostrados;

 private:
  int MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) override;
};

// Counts how often the window was asked to process its messages.
class EventosContados final : public Eventos {
 public:
  int veces = 0;
  void Procesar() override { ++veces; }
};

// A fresh temporary folder, removed at the end of the test.
class CarpetaTemporal {
 public:
  CarpetaTemporal();
  ~CarpetaTemporal();
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const std::filesystem::path& Ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

// Base fixture: every test runs with its own root folder for the suite's
// paths, a fixed clock, a scripted dialog, a private environment, and a
// session of its own on that platform (`sesion`, with connections of its
// own), which the test hands to the core; all of it is put back afterwards.
//
// The platform is also the process-wide one (Os()) while the test runs: the
// suite's default session stands on it, and helpers with no fixture at hand
// (the scripts of Guiones.h, the checks of Invariantes.h) pass it. A test
// that changes `plataforma` calls PlataformaCambiada() so that both say the
// same.
class PruebaConPlataforma : public ::testing::Test {
 protected:
  PruebaConPlataforma();
  // For the tests of the suite's own surface (Cnn, Globales, clsConexion,
  // writeHTML, the routines without a session): the test's session is the
  // suite's default one (SesionPorDefecto), on Os(), so that those names
  // name its parts.
  struct SesionDeLaSuite {};
  explicit PruebaConPlataforma(SesionDeLaSuite);
  ~PruebaConPlataforma() override;

 private:
  // `deLaSuite` null: the test's own session.
  explicit PruebaConPlataforma(Sesion* deLaSuite);

 protected:
  // Copies `plataforma` to the process-wide one again.
  void PlataformaCambiada();

  CarpetaTemporal carpeta;
  std::shared_ptr<RelojFijo> reloj = std::make_shared<RelojFijo>();
  std::shared_ptr<AmbienteDePrueba> ambiente = std::make_shared<AmbienteDePrueba>();
  std::shared_ptr<DialogosGuionados> dialogos = std::make_shared<DialogosGuionados>();
  std::shared_ptr<EventosContados> eventos = std::make_shared<EventosContados>();
  Plataforma plataforma;

 private:
  std::unique_ptr<PlataformaTemporal> instalada_;
  Sesion propia_{plataforma, MotoresReales()};

 protected:
  Sesion& sesion;
};

// The backends both connections of `sesion` open from now on (a test's own
// in place of the real ones, MotoresReales).
void UsarMotores(Sesion& sesion, const FabricaMotor& motores);

// A new, closed connection of `sesion`'s run: its platform, backends and
// trace.
Enlace OtraConexion(Sesion& sesion);
// `enlace` as a new one: closed, its properties cleared; its platform,
// backends and trace kept.
void Reiniciar(Enlace& enlace);

// Reads a file whole, as bytes.
std::string LeerBytes(const std::filesystem::path& ruta);
void EscribirBytes(const std::filesystem::path& ruta, std::string_view bytes);

}  // namespace tolvane::prueba
