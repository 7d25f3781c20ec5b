/*
 * Builds the INSERT statements that the export writes into a transfer file for an order header and
 * one of its lines, so that tests can produce realistic input. The two structs hold the values a
 * test may vary, with working defaults. The Insertar functions put them among fixed values for the
 * other columns, then pass the result through SinComasVacias.
 */
#pragma once

#include <string>
#include <string_view>

namespace tolvane::prueba {

// An order header and a line as the export writes them into the transfer
// file: SQL Server's dialect, every value a literal, an empty bare value
// written '' (",," becomes ",'',"), dates in the station's short form.
struct CabeceraDePrueba {
  std::string tc = "NP";
  std::string numero = "000100000001X";
  // Written without quotes. An empty value leaves ",," in the statement, which SinComasVacias
  // turns into ''.
  std::string complemento;  // bare: empty for a Null IdComplemento
  std::string fecha = "05/03/2024 10:30:00";
  std::string fechaFin;
  std::string cuenta = "100001";
  std::string nombre = "José Pérez";
  std::string importe = "121.5";
};

struct LineaDePrueba {
  std::string tc = "NP";
  std::string numero = "000100000001X";
  std::string secuencia = "1";
  std::string cantidad = "2";
  std::string importe = "60.75";
};

inline std::string SinComasVacias(std::string texto) {
  // Each ",," found is replaced by the 4-character ",'',", and the next search starts after that
  // replacement.
  for (std::size_t i = texto.find(",,"); i != std::string::npos; i = texto.find(",,", i + 4)) {
    texto.replace(i, 2, ",'',");
  }
  return texto;
}

// Only `complemento` and `importe` go in unquoted; `importe` fills both IMPORTE and
// IMPORTEINSUMOS. With the default empty complemento, "...'000100000001X',,'05/03/2024..." becomes
// "...'000100000001X','','05/03/2024...". An empty fechaFin is already written as ''.
inline std::string InsertarCabecera(const CabeceraDePrueba& c) {
  return SinComasVacias(
      "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,FECHAESTFIN,CUENTA,NOMBRE,"
      "DOMICILIO,IDPROVINCIA,CODIGOPOSTAL,DOCUMENTOTIPO,DOCUMENTONUMERO,CONDICIONIVA,"
      "IDCOND_CPRA_VTA,CLASEPRECIO,IMPORTE,IMPORTE_S_IVA,PORCDESCUENTO1,IMPDESCUENTO1,IDVENDEDOR,"
      "IMPORTEINSUMOS,IMPORTEIVA,IMPORTEIVAREC,IMPORTEIMPUESTOSINTERNOS,IDLISTA,NETOGRAVADO,"
      "NETONOGRAVADO,IDDEPOSITO)  VALUES ('" +
      c.tc + "','" + c.numero + "'," + c.complemento + ",'" + c.fecha + "','" + c.fechaFin + "','" +
      c.cuenta + "','" + c.nombre +
      "','Av. Belgrano 1234, 2º B','   1','1425','  80','20-12345678-9','   1','   1','1'," +
      c.importe + ",100.4132,0,0,'   2'," + c.importe + ",21.0868,0,0,'   1',100.4132,0,'   1')");
}

// IDCOMPLEMENTO is always left empty here, so every line carries ''. `cantidad` fills CANTIDADUD
// and CANTIDAD, `importe` fills IMPORTE, TOTAL and TOTALFINAL, and `secuencia` goes unquoted as
// the last value.
inline std::string InsertarLinea(const LineaDePrueba& l) {
  return SinComasVacias(
      "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,DESCRIPCION,"
      "IDUNIDAD,CANTIDADUD,CANTIDAD,COSTO,IMPORTE,IMPORTE_S_IVA,IMPUESTOS,TOTAL,IDLISTA,"
      "CLASEPRECIO,TIPOLISTA,PORCDTO,IMPORTEDTO,ALICIVA,TOTALFINAL,IDCAJA,IDDEPOSITO,SECUENCIA) "
      " VALUES ('" +
      l.tc + "','" + l.numero + "',,'                    A0001','Yerba mate 1 kg','   1','" +
      l.cantidad + "','" + l.cantidad + "',20," + l.importe + ",50.2066," + "10.5434," + l.importe +
      ",'   1','1','V',0,0,21," + l.importe + ",'   1','   1'," + l.secuencia + ")");
}

}  // namespace tolvane::prueba
