/*
 * Builds the process-wide Plataforma from the real services, and supplies the console dialogs and
 * two helpers: one reads seconds from a variable and one picks the answer of a box nobody can
 * answer. Dialogos::Mostrar masks the secrets before any MostrarCaja override sees the text.
 * DialogosConsola then writes to standard error and answers with RespuestaSinOperador.
 */
#include "os/Plataforma.h"

#include <iostream>
#include <utility>

#include "base/OcultarSecretos.h"
#include "base/Texto.h"
#include "os/PlataformaSistema.h"

namespace tolvane {
namespace {

// Without a display nobody can answer: the message goes to standard error
// and the box answers as if dismissed with its safest button.
class DialogosConsola final : public Dialogos {
 public:
  explicit DialogosConsola(std::string nombreProducto)
      : nombreProducto_(std::move(nombreProducto)) {}

 private:
  int MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) override {
    std::cerr << "tolvane: ";
    if (!titulo.empty() && titulo != nombreProducto_) std::cerr << titulo << ": ";
    std::cerr << texto << '\n';
    return RespuestaSinOperador(estilo);
  }

  std::string nombreProducto_;
};

Plataforma PlataformaReal() {
  Plataforma plataforma;
  plataforma.reloj = RelojDelSistema();
  plataforma.ambiente = AmbienteDelProceso();
  // This passes the default nombreProducto, so the console boxes leave out a title that is only
  // the product name.
  plataforma.dialogos = DialogosEnConsola(plataforma.nombreProducto);
  plataforma.raiz = RaizPorDefecto();
  plataforma.carpetaEjecutable = CarpetaDelEjecutable();
  // This must come after ambiente is assigned, since the regional variables are read through it.
  plataforma.regional = RegionalDesde(plataforma.ambiente->Variable("TOLVANE_SEPARADOR_DECIMAL"),
                                      plataforma.ambiente->Variable("TOLVANE_FORMATO_FECHA"));
  return plataforma;
}

}  // namespace

Plataforma& Os() {
  // It is a function-local static, built on the first call; PlataformaTemporal swaps its contents
  // in and out.
  static Plataforma plataforma = PlataformaReal();
  return plataforma;
}

std::shared_ptr<Dialogos> DialogosEnConsola(std::string nombreProducto) {
  return std::make_shared<DialogosConsola>(std::move(nombreProducto));
}

int SegundosDeVariable(const Ambiente& ambiente, std::string_view nombre, int porDefecto) {
  const std::optional<std::string> valor = ambiente.Variable(nombre);
  if (!valor) return porDefecto;
  const std::string texto = Recortar(*valor);
  // Only one to six digits pass, so stoi can neither overflow nor throw: "42" gives 42, while
  // "-5", "1.5" or "1234567" give porDefecto.
  if (texto.empty() || texto.size() > 6 ||
      texto.find_first_not_of("0123456789") != std::string::npos) {
    return porDefecto;
  }
  return std::stoi(texto);
}

int RespuestaSinOperador(int estilo) {
  // The low four bits hold the button set and the icon bits are masked off, so kIconoCritico plus
  // kAbortarReintentarIgnorar (16+2) still answers kAbortar.
  switch (estilo & 0x0F) {
    case msgbox::kAbortarReintentarIgnorar:
      return msgbox::kAbortar;
    case 1:  // OK/Cancel
    case 5:  // Retry/Cancel
    case 3:  // Yes/No/Cancel
      return msgbox::kCancelar;
    case 4:  // Yes/No
      return msgbox::kNo;
    default:
      return msgbox::kAceptar;
  }
}

int Dialogos::Mostrar(const std::string& texto, int estilo, const std::string& titulo,
                      const std::vector<std::string>& secretos) {
  return MostrarCaja(OcultarSecretos(texto, secretos), estilo, OcultarSecretos(titulo, secretos));
}

}  // namespace tolvane
