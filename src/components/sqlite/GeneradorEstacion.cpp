/*
 * Builds reproducible demo orders: a seeded splitmix64 generator picks customers and articles from
 * fixed tables, line amounts are worked out in whole cents with their VAT-less part, and each
 * order's header and then its lines are inserted through the views with bound parameters.
 * GenerarPedidos wraps everything in one transaction, adds the currencies first, and rolls back
 * and rethrows on any exception. The order's index alone decides its number, complement, day and
 * which columns are Null, so the same options and seed always give the same rows.
 */
#include "components/sqlite/GeneradorEstacion.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/ErrorEjecucion.h"

namespace tolvane {
namespace {

struct Cliente {
  const char* cuenta;
  const char* nombre;
  const char* domicilio;
  const char* documento;
};

constexpr std::array<Cliente, 10> kClientes{{
    {"100001", "José Pérez", "Av. Belgrano 1234, 2º B", "20-12345678-9"},
    {"100002", "María Fernández", "Calle Güemes 455", "27-23456789-1"},
    {"100003", "Núñez Hnos. S.R.L.", "Ruta 8 km 42, galpón 3", "30-70123456-2"},
    {"100004", "Peña y Cía.", "San Martín 980", "30-70987654-3"},
    {"100005", "Ángela Gómez", "Pasaje Ñandubay 12", "27-34567890-4"},
    {"100006", "Distribuidora Ñandú S.A.", "Av. Corrientes 3500, piso 4º", "30-71234567-5"},
    {"100007", "Martín Ibáñez", "Echeverría 77", "20-45678901-6"},
    {"100008", "Lucía Domínguez", "Mitre 1500, local 2", "27-56789012-7"},
    {"100009", "Almacén Don Tomás", "Sarmiento 3030", "20-67890123-8"},
    {"100010", "Óscar Suárez", "Belgrano y Alberdi, esquina", "20-78901234-9"},
}};

struct Articulo {
  const char* codigo;
  const char* descripcion;
  std::int64_t centavos;  // unit price with VAT
  bool tasaReducida;      // 10.5 % instead of 21 %
};

constexpr std::array<Articulo, 10> kArticulos{{
    {"A0001", "Yerba mate 1 kg", 389900, false},
    {"A0002", "Azúcar refinada 1 kg", 99950, true},
    {"A0003", "Aceite de girasol 900 ml", 245000, false},
    {"A0004", "Café molido 500 g", 512075, false},
    {"A0005", "Harina 000 1 kg", 87500, true},
    {"A0006", "Fideos tirabuzón 500 g", 112020, false},
    {"A0007", "Leche entera 1 L", 134900, true},
    {"A0008", "Galletitas de agua 3 x 100 g", 156000, false},
    {"A0009", "Dulce de leche 400 g", 298050, false},
    {"A0010", "Té en saquitos x 25", 76500, false},
}};

// splitmix64: the same seed gives the same sequence on every platform.
class Azar {
 public:
  explicit Azar(std::uint64_t semilla) : estado_(semilla) {}
  std::uint64_t Siguiente() {
    std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // n must be positive (n = 0 divides by zero); the result is in 0..n-1.
  int Hasta(int n) { return static_cast<int>(Siguiente() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t estado_;
};

// Moneda's raw count is taken here as a hundredth of a cent: 389900 cents becomes
// Moneda{38990000}.
Moneda Centavos(std::int64_t centavos) {
  return Moneda{centavos * 100};
}

// A code in its stored fixed-width form: right-aligned with blanks.
std::string Codigo(std::string_view codigo, std::size_t ancho) {
  // Codigo("1", 4) is "   1"; a code wider than `ancho` is kept whole, not cut.
  return std::string(ancho > codigo.size() ? ancho - codigo.size() : 0, ' ') + std::string(codigo);
}

struct Linea {
  const Articulo* articulo;
  // Whole or half units only, from 1 to 10.5.
  double cantidad;
  std::int64_t importe;  // cents, VAT included
  std::int64_t sinIva;   // cents
  double alicuota;
};

constexpr const char* kInsertarCabecera =
    "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, FECHAESTFIN, CUENTA, NOMBRE, "
    "DOMICILIO, IDPROVINCIA, CODIGOPOSTAL, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, "
    "IDCOND_CPRA_VTA, CLASEPRECIO, IMPORTE, IMPORTE_S_IVA, PORCDESCUENTO1, IMPDESCUENTO1, "
    "IDVENDEDOR, IMPORTEINSUMOS, IMPORTEIVA, IMPORTEIVAREC, IMPORTEIMPUESTOSINTERNOS, IDLISTA, "
    "NETOGRAVADO, NETONOGRAVADO, IDDEPOSITO, MONEDA, USUARIO, ANULADA, NROCOMPROBANTEASOCIADO) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?)";

constexpr const char* kInsertarLinea =
    "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, "
    "IDUNIDAD, CANTIDADUD, CANTIDAD, COSTO, IMPORTE, IMPORTE_S_IVA, IMPUESTOS, TOTAL, IDLISTA, "
    "CLASEPRECIO, TIPOLISTA, PORCDTO, IMPORTEDTO, ALICIVA, TOTALFINAL, IDCAJA, IDDEPOSITO, "
    "SECUENCIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The third parameter repeats the code for the NOT EXISTS check, so running the generator again on
// a station that already has the currency adds nothing and does not fail.
constexpr const char* kInsertarMoneda =
    "INSERT INTO TA_MONEDAS (Codigo, Descripcion) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM "
    "TA_MONEDAS WHERE Codigo = ?)";

// Runs a batch and raises its first errors as the run-time error.
void EjecutarOFallar(Motor& motor, std::string_view lote) {
  Errores errores;
  long afectados = 0;
  motor.EjecutarLote(lote, errores, afectados);
  if (errores.Count() == 0) return;
  std::vector<ErrorAdo> registros;
  // Every error of the batch is kept, not only the first.
  for (int i = 0; i < errores.Count(); ++i) registros.push_back(errores.Item(i));
  throw ErrorDeBase(std::move(registros));
}

Linea NuevaLinea(Azar& azar, bool mediasUnidades) {
  const Articulo& articulo = kArticulos[static_cast<std::size_t>(azar.Hasta(kArticulos.size()))];
  // The quantity counted in halves: 2 to 20 in steps of 2, plus 1 for a half unit. For example, 6
  // halves is 3 units, and 7 halves is 3.5.
  const int medios = 2 * (1 + azar.Hasta(10)) + (mediasUnidades ? 1 : 0);
  const std::int64_t importe = articulo.centavos * medios / 2;
  const double alicuota = articulo.tasaReducida ? 10.5 : 21.0;
  // VAT is taken out of the VAT-included amount and rounded half up. For example, 389900 cents × 7
  // / 2 = 1364650; at 21 % this gives 1364650 / 1.21 = 1127809.92, which rounds to 1127810.
  const auto sinIva =
      static_cast<std::int64_t>(static_cast<double>(importe) / (1.0 + alicuota / 100.0) + 0.5);
  return {&articulo, medios / 2.0, importe, sinIva, alicuota};
}

void InsertarPedido(Motor& motor, Azar& azar, int numero, int indice, int lineas) {
  char comprobante[32];
  // numero 1 gives "000100000001X"; 32 bytes hold any int.
  std::snprintf(comprobante, sizeof comprobante, "0001%08dX", numero);
  // Indexes 0, 3, 6 and so on get a Null complement, as every third order does.
  const Valor complemento = indice % 3 == 0 ? Valor::Nulo() : Valor(std::int64_t{1});
  // Days 1 to 28 exist in every month.
  const int dia = 1 + indice % 28;
  const Cliente& cliente = kClientes[static_cast<std::size_t>(azar.Hasta(kClientes.size()))];

  std::vector<Linea> detalle;
  std::int64_t importe = 0;
  std::int64_t sinIva = 0;
  for (int j = 0; j < lineas; ++j) {
    // A half unit falls where index plus line number is a multiple of 5, so it moves from order to
    // order.
    detalle.push_back(NuevaLinea(azar, (indice + j) % 5 == 0));
    importe += detalle.back().importe;
    sinIva += detalle.back().sinIva;
  }

  // The braced list is evaluated left to right, so the generator's draws (hour and minute, then
  // seller) come in a fixed order after the customer and the lines. Reordering any of them changes
  // every later order for the same seed. The header totals are the sums of the lines, and the VAT
  // is their difference.
  const std::vector<Valor> cabecera = {
      Valor("NP"),
      Valor(comprobante),
      complemento,
      Valor(FechaHora{2024, 3, dia, 8 + azar.Hasta(10), azar.Hasta(60), 0}),
      indice % 4 == 0 ? Valor::Nulo() : Valor(FechaHora{2024, 4, dia, 18, 0, 0}),
      Valor(cliente.cuenta),
      Valor(cliente.nombre),
      Valor(cliente.domicilio),
      Valor(Codigo("1", 4)),
      Valor("1425"),
      Valor(Codigo("80", 4)),
      Valor(cliente.documento),
      Valor(Codigo("1", 4)),
      Valor(Codigo("1", 4)),
      Valor("1"),
      Valor(Centavos(importe)),
      Valor(Centavos(sinIva)),
      Valor(Moneda{}),
      Valor(Moneda{}),
      Valor(Codigo(std::to_string(1 + azar.Hasta(5)), 4)),
      Valor(Centavos(importe)),
      Valor(Centavos(importe - sinIva)),
      Valor(Moneda{}),
      Valor(Moneda{}),
      Valor(Codigo("1", 4)),
      Valor(Centavos(sinIva)),
      Valor(Moneda{}),
      indice % 7 == 0 ? Valor::Nulo() : Valor(Codigo("1", 4)),
      Valor("1"),
      Valor("VENDEDOR1"),
      Valor(false),
      indice % 2 == 0 ? Valor::Nulo() : Valor(""),
  };
  // The header must go in before its lines, because a line inserted through its view needs the
  // header.
  motor.EjecutarSentencia(kInsertarCabecera, cabecera);

  for (int j = 0; j < lineas; ++j) {
    const Linea& linea = detalle[static_cast<std::size_t>(j)];
    // The cost is 70 % of the amount. SECUENCIA runs from 1 within each order, which keeps the key
    // of a line (TC, IDCOMPROBANTE, SECUENCIA) unique.
    const std::vector<Valor> valores = {
        Valor("NP"),
        Valor(comprobante),
        complemento,
        Valor(Codigo(linea.articulo->codigo, 25)),
        Valor(linea.articulo->descripcion),
        Valor(Codigo("1", 4)),
        Valor(linea.cantidad),
        Valor(linea.cantidad),
        Valor(Centavos(linea.importe * 7 / 10)),
        Valor(Centavos(linea.importe)),
        Valor(Centavos(linea.sinIva)),
        Valor(Centavos(linea.importe - linea.sinIva)),
        Valor(Centavos(linea.importe)),
        Valor(Codigo("1", 4)),
        Valor("1"),
        Valor("V"),
        Valor(Moneda{}),
        Valor(Moneda{}),
        Valor(Moneda::DesdeDoble(linea.alicuota)),
        Valor(Centavos(linea.importe)),
        Valor(Codigo("1", 4)),
        Valor(Codigo("1", 4)),
        Valor(std::int64_t{j + 1}),
    };
    motor.EjecutarSentencia(kInsertarLinea, valores);
  }
}

}  // namespace

void GenerarPedidos(Motor& motor, const OpcionesGenerador& opciones) {
  EjecutarOFallar(motor, "BEGIN TRANSACTION");
  try {
    for (const auto& [codigo, descripcion] :
         {std::pair{"1", "Pesos"}, std::pair{"2", "Dólares estadounidenses"}}) {
      const std::vector<Valor> moneda = {Valor(codigo), Valor(descripcion), Valor(codigo)};
      motor.EjecutarSentencia(kInsertarMoneda, moneda);
    }
    Azar azar(opciones.semilla);
    for (int i = 0; i < opciones.pedidos; ++i) {
      // Order numbers are consecutive from primerNumero. A number already in the station fails on
      // the header's unique key and ends the whole run.
      InsertarPedido(motor, azar, opciones.primerNumero + i, i, opciones.lineasPorPedido);
    }
  } catch (...) {
    Errores ignorados;
    long afectados = 0;
    motor.EjecutarLote("ROLLBACK TRANSACTION", ignorados, afectados);
    throw;
  }
  EjecutarOFallar(motor, "COMMIT TRANSACTION");
}

}  // namespace tolvane
