/*
 * Builds the provisioning SQL as plain strings from constant tables of roles and objects, and
 * executes nothing. The SQL Server pieces (login, server roles, database access, database roles)
 * come out either as line lists, which GuionCreacionBase strings into the creation script, or
 * joined by Seguidas into the single texts of the Sentencia functions. The Oracle user comes out
 * as one text of CR LF lines. Logins and passwords in the stored-procedure calls go through
 * Literal; the Oracle password goes through ClaveOracle.
 */
#include "startup/SentenciasProvision.h"

#include <array>

#include "components/conexion/Enlace.h"

namespace tolvane {
namespace {

// What follows the login in each server role statement; the suite writes
// two blanks before setupadmin.
constexpr std::array<std::string_view, 7> kRolesServidor = {
    ", sysadmin",     ", securityadmin", ", serveradmin", ",  setupadmin",
    ", processadmin", ", diskadmin",     ", dbcreator",
};

// RolesDeBase writes each name inside N'...' as the role argument of sp_addrolemember, one line
// per entry.
constexpr std::array<std::string_view, 7> kRolesBase = {
    "db_accessadmin", "db_backupoperator", "db_datareader",    "db_datawriter",
    "db_ddladmin",    "db_owner",          "db_securityadmin",
};

// CONNECT and RESOURCE are written in double quotation marks.
constexpr std::array<std::string_view, 33> kRolesOracle = {
    "DBA",
    "CTXAPP",
    "WKUSER",
    "\"CONNECT\"",
    "OLAP_DBA",
    "\"RESOURCE\"",
    "XDBADMIN",
    "EJBCLIENT",
    "MGMT_USER",
    "OLAP_USER",
    "JAVAIDPRIV",
    "JAVA_ADMIN",
    "DMUSER_ROLE",
    "JAVASYSPRIV",
    "JAVA_DEPLOY",
    "OEM_MONITOR",
    "AQ_USER_ROLE",
    "JAVAUSERPRIV",
    "HS_ADMIN_ROLE",
    "JAVADEBUGPRIV",
    "WM_ADMIN_ROLE",
    "DM_CATALOG_ROLE",
    "SCHEDULER_ADMIN",
    "AUTHENTICATEDUSER",
    "EXP_FULL_DATABASE",
    "IMP_FULL_DATABASE",
    "DELETE_CATALOG_ROLE",
    "SELECT_CATALOG_ROLE",
    "EXECUTE_CATALOG_ROLE",
    "AQ_ADMINISTRATOR_ROLE",
    "LOGSTDBY_ADMINISTRATOR",
    "RECOVERY_CATALOG_OWNER",
    "GATHER_SYSTEM_STATISTICS",
};

// TextoUsuarioOracle grants EXECUTE on each entry WITH GRANT OPTION, one line per entry, after the
// role grants.
constexpr std::array<std::string_view, 35> kObjetosOracle = {
    "CTXSYS.CTX_VALIDATE",
    "CTXSYS.DRI_MOVE_CTXSYS",
    "EXFSYS.EXF$CHECK_PRIVILEGE",
    "EXFSYS.EXF$EXPCORRCHKOCI",
    "EXFSYS.EXF$EXPFUNCLISTCHK",
    "EXFSYS.EXF$XPDUMPTAGSINFO",
    "EXFSYS.GETDUMMYTAGS",
    "EXFSYS.GETTAGSARROCI",
    "WKSYS.MOVE_WK",
    "OUTLN.ORA$GRANT_SYS_SELECT",
    "SYSTEM.ORA$_SYS_REP_AUTH",
    "WMSYS.OWM_VALIDATE",
    "SYSMAN.SETEMUSERCONTEXT",
    "SYSMAN.SETEMVIEWUSERCONTEXT",
    "XDB.SETMODFLG",
    "ORDSYS.SI_APPENDCLRHSTGR",
    "ORDSYS.SI_CHGCONTENT",
    "ORDSYS.SI_CONVERTFORMAT",
    "ORDSYS.SI_SETAVGCLRFTR",
    "ORDSYS.SI_SETCLRHSTGRFTR",
    "ORDSYS.SI_SETPSTNLCLRFTR",
    "ORDSYS.SI_SETTEXTUREFTR",
    "CTXSYS.SYNCRN",
    "WKSYS.UPDATE_ACL_CACHE_SIZE",
    "DMSYS.VALIDATE_ODM",
    "ORDSYS.VALIDATE_ORDIM",
    "ORDSYS.VALIDATE_ORDIM_WITH_DETAILS",
    "MDSYS.VALIDATE_SDO",
    "WKSYS.WK$POST_OPTIMIZE_INDEX",
    "WKSYS.WK$PRE_OPTIMIZE_INDEX",
    "WKSYS.WK$UPD_INST",
    "XDB.XDB$INITXDBSCHEMA",
    "XDB.XDB$PATCHUPDELETESCHEMA",
    "XDB.XDB$PATCHUPSCHEMA",
    "XDB.XDB_DATASTORE_PROC",
};

// Every literal of the SQL Server statements goes through here, with the apostrophe as the
// delimiter.
std::string Literal(std::string_view valor) {
  return Enlace::FormatearValor(valor, "'");
}

// The statements one after the other, each after a blank.
std::string Seguidas(const std::vector<std::string>& sentencias) {
  std::string texto;
  // For statements A and B the text is " A B", starting with a blank; with no statements it is
  // empty.
  for (const std::string& sentencia : sentencias) texto += " " + sentencia;
  return texto;
}

// An Oracle password between double quotation marks; one inside is doubled,
// so the statement fails rather than reading past it.
std::string ClaveOracle(std::string_view clave) {
  std::string texto = "\"";
  // For the password ab"c the result is "ab""c", quotes included.
  for (char c : clave) texto += c == '"' ? std::string("\"\"") : std::string(1, c);
  return texto + "\"";
}

}  // namespace

std::string AltaDeLogin(std::string_view login, std::string_view clave, std::string_view base) {
  // Two blanks follow EXEC and only the login has the N prefix; SentenciaLogin appends the
  // language to this same text.
  return "EXEC  sp_addlogin N" + Literal(login) + ", " + Literal(clave) + ", " + Literal(base);
}

std::vector<std::string> RolesDeServidor(std::string_view login) {
  std::vector<std::string> lineas;
  for (std::string_view rol : kRolesServidor) {
    // Each role string already begins with its comma, so no separator is added here.
    lineas.push_back("EXEC sp_addsrvrolemember N" + Literal(login) + std::string(rol));
  }
  return lineas;
}

std::string AccesoABase(std::string_view login) {
  return "EXEC sp_grantdbaccess @loginame = " + Literal(login) +
         " , @name_in_db =" + Literal(login);
}

std::vector<std::string> RolesDeBase(std::string_view login) {
  std::vector<std::string> lineas;
  for (std::string_view rol : kRolesBase) {
    lineas.push_back("EXEC sp_addrolemember N'" + std::string(rol) + "', N" + Literal(login));
  }
  return lineas;
}

std::string SentenciaLogin(std::string_view login, std::string_view clave, std::string_view base) {
  // The same call with 'Spanish' as a fourth argument, the default language of the new login.
  return AltaDeLogin(login, clave, base) + ",'Spanish'";
}

std::string SentenciaRolesServidor(std::string_view login) {
  return Seguidas(RolesDeServidor(login));
}

std::string SentenciaAccesoBase(std::string_view login) {
  // Starts with a blank like the texts Seguidas returns.
  return " " + AccesoABase(login);
}

std::string SentenciaRolesBase(std::string_view login) {
  return Seguidas(RolesDeBase(login));
}

std::string TextoUsuarioOracle(std::string_view usuario, std::string_view clave) {
  const std::string u(usuario);
  // The first five lines form one CREATE USER statement; the user name goes in as given, and only
  // the password is quoted.
  std::vector<std::string> lineas = {
      "CREATE USER " + u + " IDENTIFIED BY " + ClaveOracle(clave),
      " DEFAULT TABLESPACE USERS",
      " TEMPORARY TABLESPACE TEMP",
      " PROFILE Default",
      " ACCOUNT UNLOCK",
  };
  // 33 role grants, then the default role and tablespace lines, then 35 execute grants: 5 + 33 + 2
  // + 35 makes the 75 lines.
  for (std::string_view rol : kRolesOracle) {
    lineas.push_back(" GRANT " + std::string(rol) + " TO " + u + " WITH ADMIN OPTION");
  }
  lineas.push_back(" ALTER USER " + u + " DEFAULT ROLE DBA,\"CONNECT\"");
  lineas.push_back(" GRANT UNLIMITED TABLESPACE TO " + u + " WITH ADMIN OPTION");
  for (std::string_view objeto : kObjetosOracle) {
    lineas.push_back(" GRANT EXECUTE ON " + std::string(objeto) + " TO " + u +
                     " WITH GRANT OPTION");
  }
  std::string texto;
  // Every line, the last one included, ends with CR LF.
  for (const std::string& linea : lineas) texto += linea + "\r\n";
  return texto;
}

// The database name goes into CREATE DATABASE and USE as written, while the login and password
// reach AltaDeLogin and go in as literals.
std::vector<std::string> GuionCreacionBase(std::string_view nombre, std::string_view clave) {
  const std::string n(nombre);
  std::vector<std::string> lineas = {
      "Create Database " + n + " COLLATE Latin1_General_CI_AI \r",
      "GO\r",
      "USE " + n + "\r",
      AltaDeLogin(nombre, clave, nombre),
  };
  // Order of the 19 lines: 4 opening lines, 7 server roles, 1 access line, 7 database roles; the
  // temporary vectors' strings are moved in.
  for (std::string& linea : RolesDeServidor(nombre)) lineas.push_back(std::move(linea));
  lineas.push_back(AccesoABase(nombre));
  for (std::string& linea : RolesDeBase(nombre)) lineas.push_back(std::move(linea));
  return lineas;
}

}  // namespace tolvane
