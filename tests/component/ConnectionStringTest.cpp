#include <gtest/gtest.h>

#include "component/ConnectionString.h"

using orvan::component::parseConnectionString;

TEST(ConnectionString, ReadsTheAccountFileAndOnlySQLiteOrNoProviderIsEmbedded)
{
    struct Case
    {
        const char *text;
        const char *dataSource;
        bool embedded;
    };
    // Names in any case, blanks around values, a braced path holding ";" and "=".
    for (const auto &c : std::initializer_list<Case>{
             {"Provider=SQLite;Data Source=/data/acct.db", "/data/acct.db", true},
             {"provider = sqlite ; DATA SOURCE= {/a;b=c.db} ;", "/a;b=c.db", true},
             {"Data Source=acct.db", "acct.db", true},
             {"Provider=SQLOLEDB;Data Source=srv;Pwd=x", "srv", false},
             {"Provider=SQLite3;Data Source=a.db", "a.db", false},
             {"", "", true},
             {"Provider=SQLite;DataSource=a.db", "", true},
         }) {
        const auto read = parseConnectionString(c.text);
        EXPECT_EQ(read.dataSource, c.dataSource) << c.text;
        EXPECT_EQ(read.embedded(), c.embedded) << c.text;
    }
    EXPECT_EQ(parseConnectionString("Provider=SQLite;Data Source=x").provider, "SQLite");
}

TEST(ConnectionString, AServerAccountBecomesTheClientLibrarysStringWithValuesQuoted)
{
    const auto read = parseConnectionString("Provider=PostgreSQL;Host=db.local;Port=5433;"
                                            "Database=acct;User ID=ann;Password={p'w\\;x}");
    EXPECT_TRUE(read.server());
    EXPECT_FALSE(read.embedded());
    EXPECT_EQ(read.serverConnection(), "host='db.local' port='5433' dbname='acct' user='ann' "
                                       "password='p\\'w\\\\;x' connect_timeout='10'");
    // Entries left out are left to the library's defaults.
    EXPECT_EQ(parseConnectionString("provider=postgresql;database=a").serverConnection(),
              "dbname='a' connect_timeout='10'");
}

TEST(ConnectionString, AServerAddressNamesTheAccountWithoutItsPassword)
{
    using orvan::component::isServerAddress;
    using orvan::component::serverConnectString;
    EXPECT_TRUE(isServerAddress("postgresql://h/a"));
    EXPECT_TRUE(isServerAddress("postgres://h/a"));
    EXPECT_FALSE(isServerAddress("/data/postgresql://x.db"));
    EXPECT_EQ(serverConnectString("postgresql://ann:secret@db.local:5433/acct?sslmode=require"),
              "Provider=PostgreSQL;Host=db.local;Port=5433;Database=acct;User ID=ann");
    // A socket folder is written with %2F; no user and no port are fine.
    EXPECT_EQ(serverConnectString("postgresql://%2Frun%2Fpg/acct"),
              "Provider=PostgreSQL;Host=/run/pg;Database=acct");
    const auto read = parseConnectionString(serverConnectString("postgresql://a%40b@h/x%3By"));
    EXPECT_EQ(read.user, "a@b");
    EXPECT_EQ(read.database, "x;y");
}

TEST(ConnectionString, TheAccountIsShownWithoutAnyPassword)
{
    using orvan::component::accountShownAs;
    EXPECT_EQ(accountShownAs("Provider=SQLite;Data Source=/a/b.db"), "/a/b.db");
    EXPECT_EQ(accountShownAs("Provider=PostgreSQL;Host=db;Port=5433;Database=acct;User ID=ann;"
                             "Password=sekret"),
              "postgresql://ann@db:5433/acct");
    const auto other = accountShownAs("Provider=SQLOLEDB;Data Source=;Pwd=sekret;PASSWORD=x;a=b");
    EXPECT_EQ(other.find("sekret"), std::string::npos) << other;
    EXPECT_NE(other.find("a=b"), std::string::npos) << other;
}

TEST(ConnectionString, AServerOnASocketFolderIsShownAsAnAddressDbTakesBack)
{
    using namespace orvan::component;
    const auto shown = accountShownAs("Provider=PostgreSQL;Host=/run/pg;Database=acct;User ID=a");
    EXPECT_EQ(shown, "postgresql://a@%2Frun%2Fpg/acct");
    EXPECT_EQ(parseConnectionString(serverConnectString(shown)).host, "/run/pg");
}
