/*
 * Checks how the account-level widths stored in the configuration table are loaded into
 * ast::EstructuraCuentas and read by the two report classes. Anchos writes the widths to the level
 * keys in order. The ast loaders then fill the widths, their running ends, the total and the code
 * length. ComprobarNiveles asks both report classes, for each sample code, for its level colour
 * and the ends of the next and previous levels, and requires the same answers from both. Other
 * cases cover missing keys, values that only start with a number, re-reading on every query, and
 * overflow of a width or of the sum.
 */
#include <gtest/gtest.h>

#include "base/ErrorEjecucion.h"
#include "reports/PruebaInformes.h"
#include "reports/ast.h"
#include "suite/clsConsCptesVtas.h"
#include "suite/clsCtrlDiff_HTM.h"

namespace tolvane {
namespace {

// The six level keys as the configuration writer stores them (upper case);
// the readers ask with either case.
constexpr const char* kClaves[] = {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO",
                                   "DIGITOS_SUBRUBRO", "DIGITOS_CUENTA",      "DIGITOS_SUBCUENTA"};

// The account levels as the core loads them and as the suite's report
// classes read them: on the suite's default session.
class NivelCuenta : public prueba::PruebaInformes {
 protected:
  NivelCuenta() : PruebaInformes(SesionDeLaSuite{}) {}

  // This is filled by the loader calls in each test and starts default-constructed.
  ast::EstructuraCuentas estructura;

  // Pairs the i-th value with the i-th key of kClaves, so at most six values may be given. Keys
  // after the last value given stay unset.
  void Anchos(std::initializer_list<const char*> anchos) {
    const char* const* clave = std::begin(kClaves);
    for (const char* ancho : anchos) Configurar(*clave++, ancho);
  }
};

// One expected row: the account code, its level colour, and the ends expected from
// ObtenerProximaCuenta and ObtenerAnteriorCuenta.
struct Nivel {
  const char* cuenta;
  const char* color;
  int proxima;
  int anterior;
};

// A new instance of each class is built per call, and every row is checked on both. The caso label
// and the code are added to each failure.
void ComprobarNiveles(const char* caso, std::initializer_list<Nivel> niveles) {
  clsConsCptesVtas ventas;
  clsCtrlDiff_HTM diferencias;
  for (const Nivel& n : niveles) {
    const std::string cuenta = n.cuenta;
    EXPECT_EQ(ventas.ObtenerColorNivel(cuenta), n.color) << caso << ", cuenta '" << cuenta << "'";
    EXPECT_EQ(ventas.ObtenerProximaCuenta(cuenta), n.proxima)
        << caso << ", cuenta '" << cuenta << "'";
    EXPECT_EQ(ventas.ObtenerAnteriorCuenta(cuenta), n.anterior)
        << caso << ", cuenta '" << cuenta << "'";
    EXPECT_EQ(diferencias.ObtenerColorNivel(cuenta), n.color)
        << caso << ", cuenta '" << cuenta << "'";
    EXPECT_EQ(diferencias.ObtenerProximaCuenta(cuenta), n.proxima)
        << caso << ", cuenta '" << cuenta << "'";
    EXPECT_EQ(diferencias.ObtenerAnteriorCuenta(cuenta), n.anterior)
        << caso << ", cuenta '" << cuenta << "'";
  }
}

TEST_F(NivelCuenta, AnchosUnoUnoDosDosTresTres) {
  Anchos({"1", "1", "2", "2", "3", "3"});
  // Both loaders read the widths from the session's configuration table. The ends are checked only
  // after both have run.
  ast::CargarDigitosNivel(sesion, estructura);
  ast::CargarFinNivel(sesion, estructura);
  const ast::EstructuraCuentas& e = estructura;
  EXPECT_EQ((std::vector<int>{e.DigitosCapitulo, e.DigitosSubCapitulo, e.DigitosRubro,
                              e.DigitosSubRubro, e.DigitosCuenta, e.DigitosSubCuenta}),
            (std::vector<int>{1, 1, 2, 2, 3, 3}));
  // The ends are running sums of the widths: 1, 1+1=2, 2+2=4, 4+2=6, 6+3=9 and 9+3=12.
  EXPECT_EQ((std::vector<int>{e.FinCapitulo, e.FinSubCapitulo, e.FinRubro, e.FinSubRubro,
                              e.FinCuenta, e.FinSubCuenta}),
            (std::vector<int>{1, 2, 4, 6, 9, 12}));
  EXPECT_EQ(e.DigitosTotal, 12);
  EXPECT_EQ(e.LargoCodigo, 12);

  // The code's length picks the level. "111" has 3 characters, which falls in the level ending at
  // 4, so the next end is 6 and the previous end is 2. Codes longer than the last end (13
  // characters) get 12 for both.
  ComprobarNiveles("1,1,2,2,3,3",
                   {
                       {"", "#f9aba9", 1, 0},
                       {"1", "#f9aba9", 2, 0},
                       {"11", "#f0aaa8", 4, 1},
                       {"111", "#f0bab7", 6, 2},
                       {"1101", "#f0bab7", 6, 2},
                       {"11010", "#f0cac6", 9, 4},
                       {"110101", "#f0cac6", 9, 4},
                       {"1101010", "#ffcac4", 12, 6},
                       {"110101001", "#ffcac4", 12, 6},
                       {"1101010010", "#ffcac3", 12, 9},
                       {"110101001001", "#ffcac3", 12, 9},
                       {"1101010010011", "#f0cac0", 12, 12},
                       {"\xC3\xA1\xC3\xA1", "#f0aaa8", 4, 1},  // characters, not bytes
                   });
}

TEST_F(NivelCuenta, SinAnchosConfigurados) {
  estructura.FinSubCuenta = 99;  // a load overwrites what was there
  ast::CargarDigitosNivel(sesion, estructura);
  ast::CargarFinNivel(sesion, estructura);
  const ast::EstructuraCuentas& e = estructura;
  for (int valor :
       {e.DigitosCapitulo, e.DigitosSubCapitulo, e.DigitosRubro, e.DigitosSubRubro, e.DigitosCuenta,
        e.DigitosSubCuenta, e.DigitosTotal, e.FinCapitulo, e.FinSubCapitulo, e.FinRubro,
        e.FinSubRubro, e.FinCuenta, e.FinSubCuenta, e.LargoCodigo}) {
    EXPECT_EQ(valor, 0);
  }
  // With every end at zero, the empty code and "1" get different colours, and both ends come back
  // 0.
  ComprobarNiveles("sin anchos", {{"", "#f9aba9", 0, 0}, {"1", "#f0cac0", 0, 0}});
}

TEST_F(NivelCuenta, ElNumeroDelComienzoDeCadaValor) {
  // "   3" reads as 3 and "3x" as 3, because leading spaces are skipped and trailing text is
  // ignored. "letras" reads as 0, and the decimals are rounded.
  Anchos({"2", "2.5", "   3", "letras", "3x", "1.5"});
  ast::CargarDigitosNivel(sesion, estructura);
  ast::CargarFinNivel(sesion, estructura);
  const ast::EstructuraCuentas& e = estructura;
  EXPECT_EQ(e.DigitosSubCapitulo, 2) << "2.5 rounds half to even";
  EXPECT_EQ(e.DigitosRubro, 3);
  EXPECT_EQ(e.DigitosSubRubro, 0);
  EXPECT_EQ(e.DigitosSubCuenta, 2) << "1.5 rounds half to even";
  // The total is the sum of the rounded widths: 2+2+3+0+3+2 = 12. Each end adds the raw width to
  // the previous rounded end, so 4 + 3 gives 7.
  EXPECT_EQ(e.DigitosTotal, 12);
  // Ends round the running length: 2 + 2.5 = 4.5 gives 4; 10 + 1.5 gives 12.
  EXPECT_EQ((std::vector<int>{e.FinCapitulo, e.FinSubCapitulo, e.FinRubro, e.FinSubRubro,
                              e.FinCuenta, e.FinSubCuenta}),
            (std::vector<int>{2, 4, 7, 7, 10, 12}));
}

TEST_F(NivelCuenta, CadaConsultaReleeLaConfiguracion) {
  Anchos({"1", "1", "2", "2", "3", "3"});
  EXPECT_EQ(clsCtrlDiff_HTM().ObtenerProximaCuenta("1"), 2);
  Ejecutar("UPDATE ta_configuracion SET Valor = '4' WHERE Clave = 'DIGITOS_SUBCAPITULO'");
  // After the update the second end is 1+4 = 5. A fresh object sees it, so the value is read again
  // on every query.
  EXPECT_EQ(clsCtrlDiff_HTM().ObtenerProximaCuenta("1"), 5);
}

// Passes only if the call throws ErrorEjecucion with kDesbordamiento. If the call returns
// normally, or throws another error number, the test fails. Other exception types are not caught
// here.
void EsperarDesbordamiento(const char* caso, const std::function<void()>& llamada) {
  try {
    llamada();
    ADD_FAILURE() << caso << ": no overflow";
  } catch (const ErrorEjecucion& error) {
    EXPECT_EQ(error.Numero(), nro_error::kDesbordamiento) << caso;
  }
}

TEST_F(NivelCuenta, UnAnchoFueraDeRangoDesborda) {
  // Only the first two keys are set, and the second width of 40000 is the one that overflows.
  Anchos({"1", "40000"});
  EsperarDesbordamiento("CargarDigitosNivel", [&] { ast::CargarDigitosNivel(sesion, estructura); });
  EXPECT_EQ(estructura.DigitosCapitulo, 1) << "what came before keeps its new value";
  EsperarDesbordamiento("CargarFinNivel", [&] { ast::CargarFinNivel(sesion, estructura); });
  // CargarFinNivel also stores the first end before it fails on the second.
  EXPECT_EQ(estructura.FinCapitulo, 1);
  // The report classes read the same configuration, so their level query overflows too.
  EsperarDesbordamiento("ObtenerColorNivel", [] { clsConsCptesVtas().ObtenerColorNivel("1"); });
}

TEST_F(NivelCuenta, UnaSumaFueraDeRangoDesbordaYNoTocaElTotal) {
  // Each width loads on its own, but their sum of 40000 overflows.
  Anchos({"20000", "20000"});
  estructura.DigitosTotal = 7;
  EsperarDesbordamiento("CargarDigitosNivel", [&] { ast::CargarDigitosNivel(sesion, estructura); });
  EXPECT_EQ(estructura.DigitosSubCapitulo, 20000) << "every width was loaded";
  // The preset 7 survives, so the total is assigned only after the sum succeeds.
  EXPECT_EQ(estructura.DigitosTotal, 7);
  EsperarDesbordamiento("CargarFinNivel", [&] { ast::CargarFinNivel(sesion, estructura); });
}

}  // namespace
}  // namespace tolvane
