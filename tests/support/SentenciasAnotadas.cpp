/*
 * Records each SQL text sent to the embedded engine by wrapping every MotorSqlite that the session
 * creates in MotorQueAnota. The wrapper appends the text to a list and then forwards the call. The
 * list is shared by the recorder and every wrapper, so it lives as long as any of them. The
 * destructor puts MotoresReales back. FormaDeLasSentencias turns recorded texts into value-free
 * forms that can be compared.
 */
#include "support/SentenciasAnotadas.h"

#include "base/Texto.h"
#include "components/dialecto/DivisionLote.h"
#include "components/dialecto/TokensSql.h"
#include "components/motores/MotoresReales.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane::prueba {
namespace {

class MotorQueAnota final : public Motor {
 public:
  MotorQueAnota(std::unique_ptr<Motor> real, std::shared_ptr<std::vector<std::string>> textos)
      : real_(std::move(real)), textos_(std::move(textos)) {}

  std::string NombreMotor() const override { return real_->NombreMotor(); }
  void EjecutarLote(std::string_view lote, Errores& errores, long& afectados) override {
    // Recorded before forwarding, so a text that fails still appears in the list.
    textos_->emplace_back(lote);
    real_->EjecutarLote(lote, errores, afectados);
  }
  std::unique_ptr<Cursor> Consultar(std::string_view sql,
                                    std::span<const Valor> parametros) override {
    textos_->emplace_back(sql);
    return real_->Consultar(sql, parametros);
  }
  long EjecutarSentencia(std::string_view sql, std::span<const Valor> parametros) override {
    textos_->emplace_back(sql);
    return real_->EjecutarSentencia(sql, parametros);
  }
  // Settings are forwarded without being recorded.
  void FijarTiempoEspera(int segundos) override { real_->FijarTiempoEspera(segundos); }
  void FijarBaseDefecto(const std::string& base) override { real_->FijarBaseDefecto(base); }
  void FijarAislamiento(int nivel) override { real_->FijarAislamiento(nivel); }

 private:
  std::unique_ptr<Motor> real_;
  std::shared_ptr<std::vector<std::string>> textos_;
};

}  // namespace

SentenciasAnotadas::SentenciasAnotadas(Sesion& sesion)
    : sesion_(sesion), textos_(std::make_shared<std::vector<std::string>>()) {
  // Each engine the factory makes is a new MotorSqlite wrapped with the same shared list.
  UsarMotores(sesion_,
              [textos = textos_](const Plataforma& sistema,
                                 const DatosConexion& datos) -> std::unique_ptr<Motor> {
                return std::make_unique<MotorQueAnota>(
                    std::make_unique<MotorSqlite>(sistema, datos), textos);
              });
}

SentenciasAnotadas::~SentenciasAnotadas() {
  // Wrappers already created still hold the list, so it outlives this object if they do.
  UsarMotores(sesion_, MotoresReales());
}

std::vector<std::string> FormaDeLasSentencias(const std::vector<std::string>& textos) {
  std::vector<std::string> formas;
  for (const std::string& texto : textos) {
    // Each batch is split into statements, and each statement yields one form: its non-blank
    // tokens, each followed by a space. Example: select 'x' from t gives "SELECT ? FROM T ".
    for (const std::string_view sentencia : DividirLote(texto)) {
      std::string forma;
      for (const Token& token : Tokenizar(sentencia)) {
        if (token.tipo == TipoToken::kBlanco) continue;
        const bool valor = token.tipo == TipoToken::kCadena || token.tipo == TipoToken::kCadenaN ||
                           token.tipo == TipoToken::kNumero;
        forma += valor ? std::string("?") : Mayusculas(TextoDe(sentencia, token));
        forma += ' ';
      }
      formas.push_back(forma);
    }
  }
  return formas;
}

}  // namespace tolvane::prueba
