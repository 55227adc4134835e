// The queries people write for a small order database, run through the engine as an operator runs them in
// zev-sql: the well-known saved queries of the classic sample (order subtotals, invoices, quarterly orders,
// sales by category, a crosstab, employee sales by country with parameters) stored in the file and read as
// tables, and the rest of Jet's query language around them. Every expected row below was worked out by hand
// from the rows the fixture writes, never by running the engine.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "AjudaEngine.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace pedidos {  // named: the test files of a module are compiled together

// Categories 1 Beverages, 2 Condiments, 3 Dairy.
// Products (id, name, category, price, discontinued): 1 Chai 1 18; 2 Chang 1 19; 3 Aniseed Syrup 2 10;
//   4 Cajun Seasoning 2 22 (discontinued); 5 Queso Cabrales 3 21; 6 Mascarpone 3 32.
// Employees: 1 Nancy Davolio USA; 2 Steven Buchanan UK; 3 Janet Leverling USA.
// Customers: ALFKI Alfreds (Germany), BONAP Bon app (France), CACTU Cactus (Argentina).
// Orders (id, customer, employee, ordered, shipped, freight):
//   10 ALFKI 1 1997-01-15 1997-01-20 10;  11 BONAP 2 1997-04-03 1997-04-10 20;  12 ALFKI 3 1997-07-08 1997-07-09 5;
//   13 BONAP 1 1997-10-20 (not shipped) 7.5;  14 CACTU 2 1998-02-01 1998-02-03 3.
// Order details (order, product, price, quantity, discount) and their extended price (price * qty * (1 - disc)):
//   10: 1 18 10 0 -> 180;  5 21 5 0.1 -> 94.5      11: 2 19 20 0 -> 380;  3 10 4 0 -> 40
//   12: 6 32 2 0.25 -> 48; 1 18 5 0 -> 90          13: 4 22 3 0 -> 66;    2 19 1 0.5 -> 9.5
//   14: 5 21 10 0 -> 210
// Order subtotals: 10 274.5; 11 420; 12 138; 13 75.5; 14 210.
const char* const criacao[] = {
    "CREATE TABLE Categories (CategoryID LONG, CategoryName TEXT(15))",
    "CREATE TABLE Products (ProductID LONG, ProductName TEXT(40), CategoryID LONG, UnitPrice CURRENCY, "
    "Discontinued YESNO)",
    "CREATE TABLE Employees (EmployeeID LONG, LastName TEXT(20), FirstName TEXT(10), Country TEXT(15))",
    "CREATE TABLE Customers (CustomerID TEXT(5), CompanyName TEXT(40), Country TEXT(15))",
    "CREATE TABLE Orders (OrderID LONG, CustomerID TEXT(5), EmployeeID LONG, OrderDate DATETIME, "
    "ShippedDate DATETIME, Freight CURRENCY)",
    "CREATE TABLE [Order Details] (OrderID LONG, ProductID LONG, UnitPrice CURRENCY, Quantity SHORT, Discount SINGLE)",
    "INSERT INTO Categories VALUES (1, 'Beverages')",
    "INSERT INTO Categories VALUES (2, 'Condiments')",
    "INSERT INTO Categories VALUES (3, 'Dairy')",
    "INSERT INTO Products VALUES (1, 'Chai', 1, 18, No)",
    "INSERT INTO Products VALUES (2, 'Chang', 1, 19, No)",
    "INSERT INTO Products VALUES (3, 'Aniseed Syrup', 2, 10, No)",
    "INSERT INTO Products VALUES (4, 'Cajun Seasoning', 2, 22, Yes)",
    "INSERT INTO Products VALUES (5, 'Queso Cabrales', 3, 21, No)",
    "INSERT INTO Products VALUES (6, 'Mascarpone', 3, 32, No)",
    "INSERT INTO Employees VALUES (1, 'Davolio', 'Nancy', 'USA')",
    "INSERT INTO Employees VALUES (2, 'Buchanan', 'Steven', 'UK')",
    "INSERT INTO Employees VALUES (3, 'Leverling', 'Janet', 'USA')",
    "INSERT INTO Customers VALUES ('ALFKI', 'Alfreds', 'Germany')",
    "INSERT INTO Customers VALUES ('BONAP', 'Bon app', 'France')",
    "INSERT INTO Customers VALUES ('CACTU', 'Cactus', 'Argentina')",
    "INSERT INTO Orders VALUES (10, 'ALFKI', 1, #1/15/1997#, #1/20/1997#, 10)",
    "INSERT INTO Orders VALUES (11, 'BONAP', 2, #4/3/1997#, #4/10/1997#, 20)",
    "INSERT INTO Orders VALUES (12, 'ALFKI', 3, #7/8/1997#, #7/9/1997#, 5)",
    "INSERT INTO Orders VALUES (13, 'BONAP', 1, #10/20/1997#, NULL, 7.5)",
    "INSERT INTO Orders VALUES (14, 'CACTU', 2, #2/1/1998#, #2/3/1998#, 3)",
    "INSERT INTO [Order Details] VALUES (10, 1, 18, 10, 0)",
    "INSERT INTO [Order Details] VALUES (10, 5, 21, 5, 0.1)",
    "INSERT INTO [Order Details] VALUES (11, 2, 19, 20, 0)",
    "INSERT INTO [Order Details] VALUES (11, 3, 10, 4, 0)",
    "INSERT INTO [Order Details] VALUES (12, 6, 32, 2, 0.25)",
    "INSERT INTO [Order Details] VALUES (12, 1, 18, 5, 0)",
    "INSERT INTO [Order Details] VALUES (13, 4, 22, 3, 0)",
    "INSERT INTO [Order Details] VALUES (13, 2, 19, 1, 0.5)",
    "INSERT INTO [Order Details] VALUES (14, 5, 21, 10, 0)",
};

// The saved queries, as the sample database writes them (its Shippers and addresses left out).
const char* const consultas[][2] = {
    {"Order Subtotals",
     "SELECT [Order Details].OrderID, Sum(CCur([UnitPrice]*[Quantity]*(1-[Discount])/100)*100) AS Subtotal "
     "FROM [Order Details] GROUP BY [Order Details].OrderID"},
    {"Order Details Extended",
     "SELECT DISTINCTROW [Order Details].OrderID, [Order Details].ProductID, Products.ProductName, "
     "[Order Details].UnitPrice, [Order Details].Quantity, [Order Details].Discount, "
     "CCur([Order Details].[UnitPrice]*[Quantity]*(1-[Discount])/100)*100 AS ExtendedPrice "
     "FROM Products INNER JOIN [Order Details] ON Products.ProductID = [Order Details].ProductID "
     "ORDER BY [Order Details].OrderID"},
    {"Invoices",
     "SELECT Orders.OrderID, Customers.CompanyName, [FirstName] & \" \" & [LastName] AS Salesperson, "
     "Orders.OrderDate, Orders.ShippedDate, Products.ProductName, [Order Details].Quantity, "
     "CCur([Order Details].UnitPrice*[Quantity]*(1-[Discount])/100)*100 AS ExtendedPrice, Orders.Freight "
     "FROM Products INNER JOIN ((Employees INNER JOIN (Customers INNER JOIN Orders "
     "ON Customers.CustomerID = Orders.CustomerID) ON Employees.EmployeeID = Orders.EmployeeID) "
     "INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID) "
     "ON Products.ProductID = [Order Details].ProductID"},
    {"Quarterly Orders",
     "SELECT DISTINCT Customers.CustomerID, Customers.CompanyName, Customers.Country "
     "FROM Customers RIGHT JOIN Orders ON Customers.CustomerID = Orders.CustomerID "
     "WHERE Orders.OrderDate BETWEEN #1/1/1997# AND #12/31/1997#"},
    {"Products Above Average Price",
     "SELECT Products.ProductName, Products.UnitPrice FROM Products "
     "WHERE Products.UnitPrice > (SELECT AVG([UnitPrice]) FROM Products) ORDER BY Products.UnitPrice DESC"},
    {"Ten Most Expensive Products",
     "SELECT DISTINCTROW TOP 10 Products.ProductName AS TenMostExpensiveProducts, Products.UnitPrice "
     "FROM Products ORDER BY Products.UnitPrice DESC"},
    {"Sales by Category",
     "SELECT DISTINCTROW Categories.CategoryID, Categories.CategoryName, Products.ProductName, "
     "Sum([Order Details Extended].ExtendedPrice) AS ProductSales "
     "FROM Categories INNER JOIN (Products INNER JOIN (Orders INNER JOIN [Order Details Extended] "
     "ON Orders.OrderID = [Order Details Extended].OrderID) ON Products.ProductID = [Order Details Extended].ProductID) "
     "ON Categories.CategoryID = Products.CategoryID "
     "WHERE (((Orders.OrderDate) Between #1/1/1997# And #12/31/1997#)) "
     "GROUP BY Categories.CategoryID, Categories.CategoryName, Products.ProductName ORDER BY Products.ProductName"},
    {"Quarterly Orders by Product",
     "TRANSFORM Sum(CCur([Order Details].UnitPrice*[Quantity]*(1-[Discount])/100)*100) AS ProductAmount "
     "SELECT Products.ProductName, Orders.CustomerID, Year([OrderDate]) AS OrderYear "
     "FROM Products INNER JOIN (Orders INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID) "
     "ON Products.ProductID = [Order Details].ProductID "
     "WHERE Orders.OrderDate Between #1/1/1997# And #12/31/1997# "
     "GROUP BY Products.ProductName, Orders.CustomerID, Year([OrderDate]) "
     "PIVOT \"Qtr \" & DatePart(\"q\",[OrderDate],1,0) In (\"Qtr 1\",\"Qtr 2\",\"Qtr 3\",\"Qtr 4\")"},
    {"Employee Sales by Country",
     "PARAMETERS [Beginning Date] DateTime, [Ending Date] DateTime; "
     "SELECT Employees.Country, Employees.LastName, Employees.FirstName, Orders.ShippedDate, Orders.OrderID, "
     "[Order Subtotals].Subtotal AS SaleAmount "
     "FROM Employees INNER JOIN (Orders INNER JOIN [Order Subtotals] ON Orders.OrderID = [Order Subtotals].OrderID) "
     "ON Employees.EmployeeID = Orders.EmployeeID "
     "WHERE (((Orders.ShippedDate) Between [Beginning Date] And [Ending Date])) ORDER BY Orders.ShippedDate"},
    {"Pedidos d'Ana", "SELECT OrderID, OrderDate + 1 AS DiaSeguinte FROM Orders WHERE CustomerID = 'ALFKI'"},
    {"Circular A", "SELECT * FROM [Circular B]"},
    {"Circular B", "SELECT * FROM [Circular A]"},
};

QString texto(const QVariant& v)
{
    if (IsNull(v)) return QStringLiteral("NULL");
    switch (v.typeId()) {
        case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::Double: return QString::number(v.toDouble(), 'g', 12);
        default: return v.toString();
    }
}

// Rows joined by ";", columns by "|".
QString linhas(Recordset r)
{
    QStringList todas;
    for (; !r.Eof(); r.MoveNext()) {
        QStringList colunas;
        for (int i = 0; i < r.FieldCount(); ++i) colunas << texto(r.Fields(i).Value);
        todas << colunas.join(QLatin1Char('|'));
    }
    return todas.join(QLatin1Char(';'));
}

QStringList nomes(const Recordset& r)
{
    QStringList n;
    for (int i = 0; i < r.FieldCount(); ++i) n << r.Fields(i).Name;
    return n;
}

class Pedidos : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = CreateDatabase(pasta.filePath("Pedidos.mdb"));
        for (const char* sql : criacao) db.Execute(sql, dbFailOnError);
        for (const auto& c : consultas) db.CreateQueryDef(c[0], c[1]);
    }
    void TearDown() override { db.Close(); }
    QString rodar(const QString& sql) { return linhas(db.OpenRecordset(sql, dbOpenSnapshot)); }
    QTemporaryDir pasta;
    Database db;
};

struct Caso {
    const char* sql;
    const char* linhas;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.sql; }

class ConsultaPedidos : public Pedidos, public ::testing::WithParamInterface<Caso> {};

TEST_P(ConsultaPedidos, ReturnsTheRowsWorkedOutByHand)
{
    EXPECT_EQ(rodar(QString::fromUtf8(GetParam().sql)), QString::fromUtf8(GetParam().linhas));
}

INSTANTIATE_TEST_SUITE_P(ConsultasGuardadas, ConsultaPedidos, ::testing::Values(
    Caso{"SELECT * FROM [Order Subtotals] ORDER BY OrderID", "10|274.5;11|420;12|138;13|75.5;14|210"},
    Caso{"SELECT OrderID, ProductName, ExtendedPrice FROM [Order Details Extended] WHERE OrderID = 12 "
         "ORDER BY ProductID",
         "12|Chai|90;12|Mascarpone|48"},
    Caso{"SELECT * FROM Invoices WHERE OrderID = 13 ORDER BY ProductName",
         "13|Bon app|Nancy Davolio|1997-10-20|NULL|Cajun Seasoning|3|66|7.5;"
         "13|Bon app|Nancy Davolio|1997-10-20|NULL|Chang|1|9.5|7.5"},
    Caso{"SELECT * FROM [Quarterly Orders] ORDER BY CustomerID", "ALFKI|Alfreds|Germany;BONAP|Bon app|France"},
    // The average price is 122 / 6 = 20.33.
    Caso{"Products Above Average Price", "Mascarpone|32;Cajun Seasoning|22;Queso Cabrales|21"},
    Caso{"Ten Most Expensive Products",
         "Mascarpone|32;Cajun Seasoning|22;Queso Cabrales|21;Chang|19;Chai|18;Aniseed Syrup|10"},
    // 1997 orders only (10 to 13): Chai 180 + 90, Chang 380 + 9.5, Queso Cabrales 94.5 (its 1998 sale left out).
    Caso{"Sales by Category",
         "2|Condiments|Aniseed Syrup|40;2|Condiments|Cajun Seasoning|66;1|Beverages|Chai|270;"
         "1|Beverages|Chang|389.5;3|Dairy|Mascarpone|48;3|Dairy|Queso Cabrales|94.5"},
    // Quarters of 1997: order 10 Q1, 11 Q2, 12 Q3, 13 Q4.
    Caso{"Quarterly Orders by Product",
         "Aniseed Syrup|BONAP|1997|NULL|40|NULL|NULL;Cajun Seasoning|BONAP|1997|NULL|NULL|NULL|66;"
         "Chai|ALFKI|1997|180|NULL|90|NULL;Chang|BONAP|1997|NULL|380|NULL|9.5;"
         "Mascarpone|ALFKI|1997|NULL|NULL|48|NULL;Queso Cabrales|ALFKI|1997|94.5|NULL|NULL|NULL"},
    // A query on a query on a query, and a stored name with a quote in it; OrderDate + 1 stays a date.
    Caso{"SELECT s.OrderID, s.Subtotal FROM [Order Subtotals] AS s INNER JOIN [Pedidos d'Ana] AS a "
         "ON s.OrderID = a.OrderID ORDER BY s.OrderID",
         "10|274.5;12|138"},
    Caso{"SELECT DiaSeguinte + 1 FROM [Pedidos d'Ana] ORDER BY OrderID", "1997-01-17;1997-07-10"}));

INSTANTIATE_TEST_SUITE_P(Linguagem, ConsultaPedidos, ::testing::Values(
    // Employees 1 and 3 (USA) and 2 (UK) have orders: one row per employee, not per order nor per country.
    Caso{"SELECT DISTINCTROW Employees.Country FROM Employees INNER JOIN Orders "
         "ON Employees.EmployeeID = Orders.EmployeeID ORDER BY Employees.Country",
         "UK;USA;USA"},
    Caso{"SELECT DISTINCTROW Country FROM Employees INNER JOIN Orders ON Employees.EmployeeID = Orders.EmployeeID "
         "WHERE Orders.OrderID > 10 ORDER BY Country",
         "UK;USA;USA"},
    // 6 products: 34 % is 2.04 rows, rounded up to 3; 50 % is 3.
    Caso{"SELECT TOP 34 PERCENT ProductName FROM Products ORDER BY UnitPrice DESC",
         "Mascarpone;Cajun Seasoning;Queso Cabrales"},
    Caso{"SELECT TOP 50 PERCENT ProductName FROM Products ORDER BY UnitPrice", "Aniseed Syrup;Chai;Chang"},
    // Beverages cost 18 and 19; Condiments 10 and 22; category 99 has none.
    Caso{"SELECT ProductName FROM Products WHERE UnitPrice > ALL (SELECT UnitPrice FROM Products "
         "WHERE CategoryID = 1) ORDER BY ProductName",
         "Cajun Seasoning;Mascarpone;Queso Cabrales"},
    Caso{"SELECT ProductName FROM Products WHERE UnitPrice < ANY (SELECT UnitPrice FROM Products "
         "WHERE CategoryID = 2) ORDER BY ProductName",
         "Aniseed Syrup;Chai;Chang;Queso Cabrales"},
    Caso{"SELECT COUNT(*) FROM Products WHERE UnitPrice = SOME (SELECT UnitPrice FROM Products WHERE CategoryID = 3)",
         "2"},
    Caso{"SELECT COUNT(*) FROM Products WHERE UnitPrice > ALL (SELECT UnitPrice FROM Products WHERE CategoryID = 99)",
         "6"},
    Caso{"TABLE Categories UNION TABLE Categories ORDER BY CategoryID", "1|Beverages;2|Condiments;3|Dairy"},
    Caso{"SELECT COUNT(*) FROM (TABLE Categories UNION ALL TABLE Categories)", "6"},
    // Prices 18 19 10 22 21 32: mean 20.33, squared distances add up to 253.33; sample of 5, population of 6.
    Caso{"SELECT ROUND(VAR(UnitPrice), 4), ROUND(VARP(UnitPrice), 4), ROUND(STDEV(UnitPrice), 4), "
         "ROUND(STDEVP(UnitPrice), 4) FROM Products",
         "50.6667|42.2222|7.1181|6.4979"},
    Caso{"SELECT STDEV(UnitPrice), STDEVP(UnitPrice), VAR(UnitPrice) FROM Products WHERE ProductID = 1", "NULL|0|NULL"},
    // 1997-01-15 is a Wednesday in the third Sunday-started week; 1997-01-01 falls, by first full week, in
    // the 52nd week of 1996 (whose first full week began on Sunday 1996-01-07).
    Caso{"SELECT DATEPART('q', OrderDate), DATEPART('ww', OrderDate), DATEPART('w', OrderDate), "
         "DATEPART('y', #2/1/1997#), DATEPART('ww', #1/1/1997#, 1, 3), DATEPART('yyyy', OrderDate) "
         "FROM Orders WHERE OrderID = 10",
         "1|3|4|32|52|1997"},
    Caso{"SELECT CDATE('15/01/1997'), OrderDate + 30, ShippedDate - OrderDate, OrderDate - 15 FROM Orders "
         "WHERE OrderID = 10",
         "1997-01-15|1997-02-14|5|1996-12-31"}));

TEST_F(Pedidos, UnnamedColumnsAreExprNumberedAsJetNamesThem)
{
    Recordset r = db.OpenRecordset("SELECT COUNT(*), MAX(UnitPrice), ProductName, Products.CategoryID, "
                                   "NZ(ProductID, -1), UnitPrice * 2 AS Dobro FROM Products GROUP BY ProductName, "
                                   "Products.CategoryID, ProductID, UnitPrice ORDER BY ProductName");
    EXPECT_EQ(nomes(r), (QStringList{"Expr1000", "Expr1001", "ProductName", "CategoryID", "Expr1002", "Dobro"}));
    EXPECT_EQ(r.Value("Expr1002").toInt(), 3);  // Aniseed Syrup first
}

TEST_F(Pedidos, CrosstabColumnsAreNamedAfterTheirValuesWithOrWithoutAList)
{
    Recordset lista = db.OpenRecordset("Quarterly Orders by Product");
    EXPECT_EQ(nomes(lista), (QStringList{"ProductName", "CustomerID", "OrderYear", "Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"}));
    EXPECT_EQ(lista.Fields("Qtr 2").Type, dbCurrency);
    // Without a list the columns are the years the rows hold, in order. UK: order 11 (1997) and 14 (1998);
    // USA: orders 10, 12, 13, all of 1997.
    Recordset anos = db.OpenRecordset("TRANSFORM Count(*) SELECT Employees.Country FROM Employees INNER JOIN Orders "
                                      "ON Employees.EmployeeID = Orders.EmployeeID GROUP BY Employees.Country "
                                      "PIVOT Year(OrderDate)");
    EXPECT_EQ(nomes(anos), (QStringList{"Country", "1997", "1998"}));
    EXPECT_EQ(linhas(anos), "UK|1|1;USA|3|NULL");
    // A pivot value that is no name SQLite would take stays a column name: no value reaches the SQL text.
    db.Execute("UPDATE Customers SET Country = 'x\"]); DROP TABLE Orders; --' WHERE CustomerID = 'CACTU'");
    Recordset paises = db.OpenRecordset("TRANSFORM Sum(Freight) SELECT Year(OrderDate) AS Ano FROM Orders INNER JOIN "
                                        "Customers ON Orders.CustomerID = Customers.CustomerID GROUP BY Year(OrderDate) "
                                        "PIVOT Customers.Country");
    EXPECT_EQ(nomes(paises), (QStringList{"Ano", "France", "Germany", "x\"]); DROP TABLE Orders; --"}));
    EXPECT_EQ(linhas(paises), "1997|27.5|15|NULL;1998|NULL|NULL|3");
}

TEST_F(Pedidos, ParametersComeFromTheQueryDefAndAMissingOneIs3061)
{
    QueryDef q = db.QueryDefs("Employee Sales by Country");
    EXPECT_EQ(numeroDoErro([&] { db.AbrirQueryDef(q); }), 3061);
    q.SetParameter("Beginning Date", QDateTime(QDate(1997, 4, 1), QTime(0, 0)));
    try {
        db.AbrirQueryDef(q);
        ADD_FAILURE() << "one parameter missing";
    } catch (const ErroJet& e) {
        EXPECT_EQ(e.Number, 3061);
        EXPECT_TRUE(e.Description.contains("Eram esperados 1")) << e.Description.toStdString();
    }
    // Orders shipped from April to December 1997: 11 (Buchanan, UK) and 12 (Leverling, USA); 13 never shipped.
    q.SetParameter("ending date", QDateTime(QDate(1997, 12, 31), QTime(0, 0)));
    EXPECT_EQ(linhas(db.AbrirQueryDef(q)), "UK|Buchanan|Steven|1997-04-10|11|420;USA|Leverling|Janet|1997-07-09|12|138");
    // Text as an operator types it, day first; a query on the parameter query asks for the same values.
    QueryDef texto;
    texto.SQL = "SELECT OrderID FROM [Employee Sales by Country] WHERE Country = 'UK' ORDER BY OrderID";
    texto.SetParameter("Beginning Date", "01/01/1997");
    texto.SetParameter("Ending Date", "31/12/1998");
    EXPECT_EQ(linhas(db.AbrirQueryDef(texto)), "11;14");
    texto.SetParameter("Ending Date", "not a date");
    EXPECT_EQ(numeroDoErro([&] { db.AbrirQueryDef(texto); }), 13);
    // A parameter named like a column of the statement is that column, and asks for no value.
    EXPECT_EQ(rodar("PARAMETERS Country Text; SELECT COUNT(*) FROM Employees WHERE Country = Country"), "3");
}

TEST_F(Pedidos, ActionQueriesTakeParametersToo)
{
    QueryDef q;
    q.SQL = "PARAMETERS Aumento Currency, [Categoria] Long; UPDATE Products SET UnitPrice = UnitPrice + Aumento "
            "WHERE CategoryID = Categoria";
    EXPECT_EQ(numeroDoErro([&] { db.ExecutarQueryDef(q); }), 3061);
    q.SetParameter("Aumento", "1,5");
    q.SetParameter("Categoria", 3);
    db.ExecutarQueryDef(q);
    EXPECT_EQ(db.RecordsAffected(), 2);
    EXPECT_EQ(rodar("SELECT UnitPrice FROM Products WHERE CategoryID = 3 ORDER BY ProductID"), "22.5;33.5");
}

TEST_F(Pedidos, UpdateAndDeleteOverAJoinChangeOnlyTheTargetsMatchedRows)
{
    db.Execute("UPDATE Products INNER JOIN [Order Details] ON Products.ProductID = [Order Details].ProductID "
               "SET [Order Details].UnitPrice = Products.UnitPrice * 2 WHERE [Order Details].OrderID = 12");
    EXPECT_EQ(db.RecordsAffected(), 2);
    EXPECT_EQ(rodar("SELECT OrderID, ProductID, UnitPrice FROM [Order Details] WHERE UnitPrice > 30 ORDER BY ProductID"),
              "12|1|36;12|6|64");
    // Aliases, the target on the left, a condition on the other table: BONAP's orders are 11 and 13.
    db.Execute("UPDATE [Order Details] AS d INNER JOIN Orders AS o ON d.OrderID = o.OrderID SET d.Discount = 0.05 "
               "WHERE o.CustomerID = 'BONAP'");
    EXPECT_EQ(db.RecordsAffected(), 4);
    EXPECT_EQ(rodar("SELECT OrderID FROM [Order Details] WHERE Discount = 0.05 ORDER BY OrderID, ProductID"),
              "11;11;13;13");
    // An order without details changes nothing; order 14's only line goes, the order stays.
    db.Execute("INSERT INTO Orders (OrderID, CustomerID) VALUES (15, 'CACTU')");
    db.Execute("DELETE [Order Details].* FROM [Order Details] INNER JOIN Orders "
               "ON [Order Details].OrderID = Orders.OrderID WHERE Orders.CustomerID = 'CACTU'");
    EXPECT_EQ(db.RecordsAffected(), 1);
    EXPECT_EQ(rodar("SELECT COUNT(*) FROM [Order Details]"), "8");
    EXPECT_EQ(rodar("SELECT COUNT(*) FROM Orders"), "6");
    db.Execute("DELETE DISTINCTROW o.* FROM Orders AS o INNER JOIN Customers AS c ON o.CustomerID = c.CustomerID "
               "WHERE c.Country = 'France'");
    EXPECT_EQ(db.RecordsAffected(), 2);
    EXPECT_EQ(rodar("SELECT OrderID FROM Orders ORDER BY OrderID"), "10;12;14;15");
}

// The published shape "UPDATE t INNER JOIN (SELECT ... UNION ALL SELECT ...) AS d ON ... SET ...": each product
// takes its partner row that passes the WHERE; product 5 has two partners, only one of them passes.
TEST_F(Pedidos, UpdateOverAJoinWithAUnionTakesItsPartnersValues)
{
    db.Execute("UPDATE Products AS p INNER JOIN (SELECT ProductID, Quantity FROM [Order Details] WHERE OrderID = 10 "
               "UNION ALL SELECT ProductID, Quantity FROM [Order Details] WHERE OrderID = 14) AS d "
               "ON p.ProductID = d.ProductID SET p.UnitPrice = p.UnitPrice + d.Quantity WHERE d.Quantity >= 10");
    EXPECT_EQ(db.RecordsAffected(), 2);
    EXPECT_EQ(rodar("SELECT ProductID, UnitPrice FROM Products WHERE UnitPrice > 25 ORDER BY ProductID"),
              "1|28;5|31;6|32");
}

TEST_F(Pedidos, TablesOfAnotherFileAreReadAndWrittenWithIn)
{
    ASSERT_TRUE(QDir(pasta.path()).mkdir("loja d'Ana"));
    const QString outro = pasta.filePath("loja d'Ana/Outro.mdb");
    CreateDatabase(outro).Execute("CREATE TABLE Avulsos (Codigo LONG, Nome TEXT(40))");
    QString caminho = outro;
    caminho.replace("'", "''");
    db.Execute("INSERT INTO Avulsos IN '" + caminho + "' SELECT ProductID, ProductName FROM Products WHERE Discontinued");
    EXPECT_EQ(db.RecordsAffected(), 1);
    EXPECT_EQ(rodar("SELECT a.Codigo, a.Nome, p.UnitPrice FROM Avulsos IN '" + caminho +
                    "' AS a INNER JOIN Products AS p ON a.Codigo = p.ProductID"),
              "4|Cajun Seasoning|22");
    // The same statement on another file reads that file, and the file is released once the statement has run.
    const QString vazio = pasta.filePath("Vazio.mdb");
    CreateDatabase(vazio).Execute("CREATE TABLE Avulsos (Codigo LONG, Nome TEXT(40))");
    EXPECT_EQ(rodar("SELECT COUNT(*) FROM Avulsos IN '" + caminho + "'"), "1");
    EXPECT_EQ(rodar("SELECT COUNT(*) FROM Avulsos IN '" + vazio + "'"), "0");
    EXPECT_FALSE(QFile::exists(pasta.filePath("Vazio.ldb")));
    EXPECT_EQ(linhasDireto(outro, "", "SELECT Nome FROM Avulsos"), QStringList{"Cajun Seasoning"});
    EXPECT_EQ(numeroDoErro([&] { rodar("SELECT * FROM Avulsos IN '" + pasta.filePath("nada.mdb") + "'"); }), 3024);
}

TEST_F(Pedidos, AStoredQueryIsReadAsItIsNowAndOneThatReadsItselfIsACircularReference)
{
    EXPECT_EQ(rodar("SELECT COUNT(*) FROM [Pedidos d'Ana]"), "2");
    QueryDef q = db.QueryDefs("Pedidos d'Ana");
    q.SQL = "SELECT OrderID FROM Orders WHERE CustomerID = 'BONAP' OR CustomerID = 'CACTU'";
    db.SalvarQueryDef(q);
    EXPECT_EQ(rodar("SELECT COUNT(*) FROM [Pedidos d'Ana]"), "3");
    EXPECT_EQ(numeroDoErro([&] { rodar("SELECT * FROM [Circular A]"); }), 3103);
    EXPECT_EQ(numeroDoErro([&] { rodar("SELECT * FROM [Nenhuma Consulta]"); }), 3078);
}

}  // namespace pedidos
