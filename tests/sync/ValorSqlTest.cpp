/*
 * Tests ValorSql, which writes a Valor as a SQL literal shaped by its ClaseValor. The fixture
 * installs decimal-comma, day-first settings in Os().regional and restores the previous ones
 * afterwards. One table pins the output of each class for typical and edge inputs. The other
 * checks that amounts match ValorNumerico under both decimal separators.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "base/Regional.h"
#include "base/Utilidades.h"
#include "os/Plataforma.h"
#include "sync/SentenciasPedido.h"

namespace tolvane {
namespace {

// The regional settings of the suite's stations: decimal comma, day first.
class ValorSqlPrueba : public ::testing::Test {
 protected:
  // Os().regional is shared by the whole process, so the previous settings are saved here and put
  // back by the destructor.
  ValorSqlPrueba() : anterior_(Os().regional) {
    ConfiguracionRegional coma;
    coma.separadorDecimal = ',';
    coma.formatoFechaCorta = "dd/MM/yyyy";
    Os().regional = coma;
  }
  ~ValorSqlPrueba() override { Os().regional = anterior_; }

 private:
  ConfiguracionRegional anterior_;
};

TEST_F(ValorSqlPrueba, CadaClaseSeEscribeComoSqlSeguro) {
  using enum ClaseValor;
  // Text: apostrophes are doubled and double quotes dropped. A CR LF pair becomes one space, and a
  // lone CR, LF or other control byte becomes one space each. Dates are written yyyymmdd, with the
  // time only when it is not zero. Text in ISO or regional short form is parsed as a date.
  // Unreadable text is kept, quoted.
  static const struct {
    const char* nombre;
    Valor valor;
    ClaseValor clase;
    // ancho matters only for kCodigo, where the value is right-aligned with spaces to that width
    // and then quoted: "1" at width 4 gives '   1'. "D'A" is padded to 4 before its apostrophe is
    // doubled.
    int ancho;
    const char* texto;
  } casos[] = {
      {"texto", Valor("Juan Pérez"), kTexto, 0, "'Juan Pérez'"},
      {"apóstrofo duplicado", Valor("O'Brien"), kTexto, 0, "'O''Brien'"},
      {"intento de inyección", Valor("x'); DELETE FROM MV_CPTE; --"), kTexto, 0,
       "'x''); DELETE FROM MV_CPTE; --'"},
      {"sin comillas dobles", Valor("El \"Gato\""), kTexto, 0, "'El Gato'"},
      {"dos comas dentro del texto quedan", Valor("a,,b"), kTexto, 0, "'a,,b'"},
      {"salto CR LF", Valor("Calle 1\r\npiso 2"), kTexto, 0, "'Calle 1 piso 2'"},
      {"salto LF y CR", Valor("a\nb\rc"), kTexto, 0, "'a b c'"},
      {"otros controles", Valor(std::string("a\0b\x1b", 4)), kTexto, 0, "'a b '"},
      {"CR al final y CR LF al principio", Valor("\r\nx\r"), kTexto, 0, "' x '"},
      {"solo comillas y apóstrofos", Valor("\"'\"'"), kTexto, 0, "''''''"},
      {"vacío", Valor(), kTexto, 0, "''"},
      {"cantidad decimal con punto", Valor(2.5), kTexto, 0, "'2.5'"},
      {"cantidad entera", Valor(3), kTexto, 0, "'3'"},
      {"fecha sin hora", Valor(FechaHora{2024, 3, 5, 0, 0, 0}), kFecha, 0, "'20240305'"},
      {"fecha con hora", Valor(FechaHora{2024, 3, 5, 9, 7, 0}), kFecha, 0, "'20240305 09:07:00'"},
      {"fecha ISO en texto", Valor("2024-03-05 10:30:00"), kFecha, 0, "'20240305 10:30:00'"},
      {"fecha corta regional en texto", Valor("05/03/2024"), kFecha, 0, "'20240305'"},
      {"fecha ilegible queda", Valor("pronto"), kFecha, 0, "'pronto'"},
      {"fecha vacía", Valor(), kFecha, 0, "''"},
      {"simple vacío", Valor(), kSimple, 0, "''"},
      {"simple número", Valor(7), kSimple, 0, "7"},
      {"simple texto numérico", Valor("12"), kSimple, 0, "12"},
      {"simple decimal", Valor(1.5), kSimple, 0, "1.5"},
      {"simple que no es número va citado", Valor("1) --"), kSimple, 0, "'1) --'"},
      {"código 4", Valor("1"), kCodigo, 4, "'   1'"},
      {"código 25", Valor("A-7"), kCodigo, 25, "'                      A-7'"},
      {"código con apóstrofo", Valor("D'A"), kCodigo, 4, "' D''A'"},
      {"código vacío", Valor(), kCodigo, 4, "'    '"},
      {"depósito vacío", Valor(), kDeposito, 0, "'   1'"},
      {"depósito en blanco", Valor("   "), kDeposito, 0, "'   1'"},
      {"depósito", Valor(" 2"), kDeposito, 0, "'   2'"},
      {"importe 12,50", Valor(Moneda{125000}), kImporte, 0, "12.5"},
      {"importe 0", Valor(Moneda{0}), kImporte, 0, "0"},
      {"importe negativo", Valor(-3.25), kImporte, 0, "-3.25"},
      {"importe vacío", Valor(), kImporte, 0, "0"},
      {"importe en texto regional", Valor("1.234,5"), kImporte, 0, "1234.5"},
      {"importe con más de cuatro decimales", Valor(0.123456), kImporte, 0, "0.1235"},
  };
  // kSimple is left unquoted only when it reads as a number. An empty or blank kDeposito becomes '
  // 1'. kImporte counts in ten-thousandths, so Moneda{125000} is 12.5. Amounts are written with
  // '.' and rounded to four decimals (0.123456 gives 0.1235). Regional text "1.234,5" reads as
  // 1234.5.
  for (const auto& caso : casos) {
    EXPECT_EQ(ValorSql(Os().regional, caso.valor, caso.clase, caso.ancho), caso.texto)
        << caso.nombre;
  }
}

// An amount of currency is written as Utiles.ValorNumerico reads its regional
// text, to the last ten-thousandth, small or huge, under either separator.
TEST_F(ValorSqlPrueba, UnImporteSeEscribeComoLoLeeValorNumerico) {
  // Cases sit on both sides of kLimite and include 2^53 + 1, where a double can no longer hold
  // every integer, plus INT64_MAX / 1000. A lost last digit would show in the comparison.
  constexpr std::int64_t kLimite = std::int64_t{1} << 49;
  static const std::int64_t diezmilesimos[] = {0,
                                               1,
                                               -1,
                                               125000,
                                               -157500,
                                               10'000'001,
                                               kLimite - 1,
                                               -kLimite + 1,
                                               kLimite,
                                               kLimite + 3,
                                               -kLimite - 7,
                                               (std::int64_t{1} << 53) + 1,
                                               922'337'203'685'477'5807 / 1000};
  // Each pass writes the separator into Os().regional, and the fixture's destructor undoes it. The
  // written amount must come out the same under ',' and '.', always matching ValorNumerico's
  // reading of the regional text, written back with '.'.
  for (const char separador : {',', '.'}) {
    ConfiguracionRegional regional = Os().regional;
    regional.separadorDecimal = separador;
    Os().regional = regional;
    for (const std::int64_t d : diezmilesimos) {
      const Valor importe(Moneda{d});
      EXPECT_EQ(ValorSql(Os().regional, importe, ClaseValor::kImporte),
                ValorNumerico(importe.ATexto(Os().regional)).ATexto('.'))
          << d << " con separador " << separador;
    }
  }
}

}  // namespace
}  // namespace tolvane
