/*
 * Checks how Valor, Moneda and FechaHora turn into text and back under ConfiguracionRegional. Each
 * conversion takes the regional settings, so every case is run with a point and with a comma
 * separator. Doubles must print exactly as printf's "%.15G", which the test confirms over fixed
 * edge values and a seeded random sample. Moneda holds ten-thousandths, rounds halves to the even
 * neighbour and throws past the int64 range. Dates are read from ISO or compact forms, from the
 * regional short date, and formatted with day/month/year patterns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/ErrorEjecucion.h"
#include "base/Valor.h"
#include "os/Plataforma.h"

namespace tolvane {
namespace {

// Default settings with only the decimal separator switched to a point.
ConfiguracionRegional Punto() {
  ConfiguracionRegional regional;
  regional.separadorDecimal = '.';
  return regional;
}

// The default settings; the cases below show their decimal separator is a comma.
ConfiguracionRegional Coma() {
  return ConfiguracionRegional{};
}

// Moneda{125000} is 12.5000 and prints as 12.5 with trailing zeros dropped, while -10001 prints as
// -1.0001. 0.1 + 0.2 is not exactly 0.3 in binary, but fifteen significant digits round it to 0.3.
// A midnight time prints the date alone.
TEST(Valor, ConversionATextoSegunLaConfiguracionRegional) {
  static const struct {
    const char* nombre;
    Valor valor;
    const char* conPunto;
    const char* conComa;
  } casos[] = {
      {"vacío", Valor(), "", ""},
      {"texto", Valor("O'Brien, \"Pepe\""), "O'Brien, \"Pepe\"", "O'Brien, \"Pepe\""},
      {"entero negativo", Valor(-42), "-42", "-42"},
      {"doble", Valor(12.5), "12.5", "12,5"},
      {"doble sin decimales", Valor(3.0), "3", "3"},
      {"doble negativo", Valor(-0.25), "-0.25", "-0,25"},
      {"doble con redondeo", Valor(0.1 + 0.2), "0.3", "0,3"},
      {"moneda 12.50", Valor(Moneda{125000}), "12.5", "12,5"},
      {"moneda cero", Valor(Moneda{0}), "0", "0"},
      {"moneda negativa", Valor(Moneda{-10001}), "-1.0001", "-1,0001"},
      {"fecha sin hora", Valor(FechaHora{2024, 3, 5, 0, 0, 0}), "05/03/2024", "05/03/2024"},
      {"fecha con hora", Valor(FechaHora{2024, 3, 5, 9, 7, 0}), "05/03/2024 09:07:00",
       "05/03/2024 09:07:00"},
      {"verdadero", Valor(true), "Verdadero", "Verdadero"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(caso.valor.ATexto(Punto()), caso.conPunto) << caso.nombre;
    EXPECT_EQ(caso.valor.ATexto(Coma()), caso.conComa) << caso.nombre;
  }
}

// Null refuses conversion with kUsoNoValidoDeNull, while an empty Valor converts to "" and is a
// different value.
TEST(Valor, NuloNoSeConvierte) {
  try {
    (void)Valor::Nulo().ATexto(Os().regional);
    ADD_FAILURE() << "Null se convirtió a texto";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kUsoNoValidoDeNull);
  }
  EXPECT_TRUE(Valor::Nulo().EsNulo());
  EXPECT_FALSE(Valor().EsNulo());
  EXPECT_NE(Valor::Nulo(), Valor());
}

TEST(Valor, ConversionesNumericas) {
  EXPECT_DOUBLE_EQ(Valor("12,5").ADoble(Coma()), 12.5);
  EXPECT_DOUBLE_EQ(Valor(" 7 ").ADoble(Coma()), 7.0);
  EXPECT_EQ(Valor(2.5).AEntero(Os().regional), 2);  // halves to the even neighbour
  EXPECT_EQ(Valor(3.5).AEntero(Os().regional), 4);
  // 12.5 read with a point separator becomes 125000 ten-thousandths.
  EXPECT_EQ(Valor("12.5").AMoneda(Punto()), Moneda{125000});
  EXPECT_TRUE(Valor("VERDADERO").ABooleano(Os().regional));
  EXPECT_TRUE(Valor("true").ABooleano(Os().regional));
  EXPECT_FALSE(Valor(0).ABooleano(Os().regional));
  // With a comma separator, "12.5" is rejected here, unlike ValorNumerico's lenient reading, and
  // "1,2,3" has too many separators.
  for (const char* malo : {"12.5", "abc", "1,2,3"}) {
    EXPECT_THROW((void)Valor(malo).ADoble(Coma()), ErrorEjecucion) << malo;
  }
}

// A double reads as the suite always wrote it: printf's "%.15G".
TEST(Valor, UnDobleSeEscribeComoPrintfConQuinceCifras) {
  // Edge values include signed zero, the switch to exponent form between 1e15 and 1e16 and between
  // 1e-4 and 1e-5, the smallest subnormal, the largest double, both infinities and NaN.
  std::vector<double> valores = {0.0,
                                 -0.0,
                                 1.0,
                                 -1.5,
                                 0.1,
                                 12.5,
                                 1e15,
                                 1e16,
                                 1.5e-5,
                                 1e-4,
                                 1e-5,
                                 1e100,
                                 1e300,
                                 5e-324,
                                 1.0 / 3,
                                 2.0 / 3,
                                 123456789012345.6,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::nan("")};
  // A fixed seed keeps the sample the same on every run. Mantissas lie in [-10, 10) and are scaled
  // by 2 raised to a multiple of 3 between -90 and 90.
  std::mt19937_64 azar(20261213);
  std::uniform_real_distribution<double> mantisa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponente(-30, 30);
  for (int i = 0; i < 5000; ++i) valores.push_back(std::ldexp(mantisa(azar), exponente(azar) * 3));
  for (const double valor : valores) {
    char esperado[64];
    std::snprintf(esperado, sizeof esperado, "%.15G", valor);
    std::string texto = esperado;
    // printf writes negative zero as "-0", but DobleATexto writes it as "0".
    if (texto == "-0") texto = "0";
    EXPECT_EQ(DobleATexto(valor, '.'), texto) << valor;
  }
  // The separator argument replaces the point in the output.
  EXPECT_EQ(DobleATexto(-12.25, ','), "-12,25");
}

TEST(Moneda, RedondeaACuatroDecimalesYDesborda) {
  // Exact binary halves, so the rounding rule shows: halves to the even one.
  EXPECT_EQ(Moneda::DesdeDoble(0.03125).diezmilesimos, 312);
  EXPECT_EQ(Moneda::DesdeDoble(0.09375).diezmilesimos, 938);
  EXPECT_EQ(Moneda::DesdeDoble(-2.5).ATexto('.'), "-2.5");
  // 1e15 is 1e19 ten-thousandths, above INT64_MAX (about 9.22e18), so it throws.
  EXPECT_THROW(Moneda::DesdeDoble(1e15), ErrorEjecucion);
  // The most negative amount must print fully, even though its magnitude has no positive int64.
  EXPECT_EQ((Moneda{INT64_MIN}).ATexto('.'), "-922337203685477.5808");
}

// DesdeIso accepts a date alone, a 'T' or space before the time, missing seconds, a dropped
// fraction and compact yyyymmdd. It rejects impossible dates such as 29 February 2023, month 13
// and hour 25, as well as slashed and empty text.
TEST(FechaHora, LeeLasFormasIsoYSinSeparadores) {
  static const struct {
    const char* texto;
    std::optional<FechaHora> esperado;
  } casos[] = {
      {"2024-03-05", FechaHora{2024, 3, 5, 0, 0, 0}},
      {"2024-03-05 10:30:15", FechaHora{2024, 3, 5, 10, 30, 15}},
      {"2024-03-05T10:30", FechaHora{2024, 3, 5, 10, 30, 0}},
      {"2024-03-05 10:30:15.123", FechaHora{2024, 3, 5, 10, 30, 15}},
      {"20240305 10:30:15", FechaHora{2024, 3, 5, 10, 30, 15}},
      {"20240305", FechaHora{2024, 3, 5, 0, 0, 0}},
      {"2023-02-29", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"05/03/2024", std::nullopt},
      {"2024-03-05 25:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(FechaHora::DesdeIso(caso.texto), caso.esperado) << caso.texto;
  }
  EXPECT_EQ((FechaHora{2024, 3, 5, 0, 0, 0}).AIso(), "2024-03-05 00:00:00");
  // Passing true leaves out the time part.
  EXPECT_EQ((FechaHora{2024, 3, 5, 0, 0, 0}).AIso(true), "2024-03-05");
}

TEST(Regional, LeeYFormateaLaFechaCorta) {
  // The default short date is day/month/year with single digits allowed, and a two-digit year 24
  // becomes 2024. Calendar-invalid dates and ISO text give nullopt.
  const ConfiguracionRegional regional;
  EXPECT_EQ(regional.LeerFecha("05/03/2024"), (FechaHora{2024, 3, 5, 0, 0, 0}));
  EXPECT_EQ(regional.LeerFecha("5/3/2024 9:07"), (FechaHora{2024, 3, 5, 9, 7, 0}));
  EXPECT_EQ(regional.LeerFecha("05/03/24 10:00:01"), (FechaHora{2024, 3, 5, 10, 0, 1}));
  EXPECT_EQ(regional.LeerFecha("31/02/2024"), std::nullopt);
  EXPECT_EQ(regional.LeerFecha("2024-03-05"), std::nullopt);
  // dd, MM and HH pad to two digits; d and M do not; yy keeps the last two digits of the year.
  EXPECT_EQ(regional.Formatear(FechaHora{2009, 3, 5, 7, 4, 2}, "dd-MM-yyyy HH:mm:ss"),
            "05-03-2009 07:04:02");
  EXPECT_EQ(regional.Formatear(FechaHora{2009, 3, 5, 7, 4, 2}, "d/M/yy"), "5/3/09");
}

}  // namespace
}  // namespace tolvane
