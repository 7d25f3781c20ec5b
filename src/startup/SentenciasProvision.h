#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The SQL texts of login provisioning. Names and passwords stand in them as
// literals with their apostrophes doubled, so that no name or password can
// change what a statement does; names that the statements use as
// identifiers (a database, an Oracle user) are the suite's own.

// SQL Server, one statement or line each, without a leading blank:
//   EXEC  sp_addlogin N'L', 'C', 'B'
std::string AltaDeLogin(std::string_view login, std::string_view clave, std::string_view base);
//   EXEC sp_addsrvrolemember N'L', sysadmin   ... the seven server roles
std::vector<std::string> RolesDeServidor(std::string_view login);
//   EXEC sp_grantdbaccess @loginame = 'L' , @name_in_db ='L'
std::string AccesoABase(std::string_view login);
//   EXEC sp_addrolemember N'db_accessadmin', N'L'   ... the seven database roles
std::vector<std::string> RolesDeBase(std::string_view login);

// The statements CrearUsuario sends on SQL Server, each as one text: the
// login with default database and language Spanish, then the server roles,
// the database access and the database roles, each statement after a blank.
std::string SentenciaLogin(std::string_view login, std::string_view clave, std::string_view base);
std::string SentenciaRolesServidor(std::string_view login);
std::string SentenciaAccesoBase(std::string_view login);
std::string SentenciaRolesBase(std::string_view login);

// The 75 lines, each ended by CR LF, that create an Oracle user with its
// roles and execute rights.
std::string TextoUsuarioOracle(std::string_view usuario, std::string_view clave);

// The 19 lines of the creation script "CDB7.SQL" for the database `nombre`,
// whose login has the same name and the password `clave`. The first three
// lines end with a CR of their own, before the writer's CR LF.
std::vector<std::string> GuionCreacionBase(std::string_view nombre, std::string_view clave);

}  // namespace tolvane
