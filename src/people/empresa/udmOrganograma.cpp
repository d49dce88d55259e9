#include "people/empresa/udmOrganograma.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_dataset.h"

#include <QHash>
#include <QSet>

namespace talvane::people {

using namespace talvane::data;

namespace {

struct Aresta {
    int pai;
    int filho;
    QString titulo;
};

QList<Aresta> arestas(SqlConnection& c, int empresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT o.TituloIDPai, o.TituloIDFilho, t.Titulo FROM TituloOrganograma o "
                                  "LEFT JOIN Titulo t ON t.TituloID = o.TituloIDFilho "
                                  "WHERE o.EmpresaID = :EmpresaID ORDER BY o.TituloOrganogramaID"));
    q.bind(QStringLiteral("EmpresaID"), empresaID);
    q.open();
    QList<Aresta> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    return out;
}

void montaFilhos(NoOrganograma& no, const QMultiHash<int, const Aresta*>& porPai, const QHash<int, const Aresta*>& lista,
                 QSet<int>& visitados) {
    QList<const Aresta*> filhos = porPai.values(no.tituloID);
    // values() gives the last inserted first: back to the order stored.
    std::reverse(filhos.begin(), filhos.end());
    for (const Aresta* a : filhos) {
        if (a->filho == a->pai || visitados.contains(a->filho)) continue;
        visitados.insert(a->filho);
        NoOrganograma f;
        f.tituloID = a->filho;
        f.titulo = a->titulo;
        montaFilhos(f, porPai, lista, visitados);
        no.filhos.append(f);
    }
}

bool estaNoOrganograma(SqlConnection& c, int empresaID, int tituloID) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM TituloOrganograma WHERE EmpresaID = :E "
                                   "AND (TituloIDFilho = :T OR TituloIDPai = :T)"),
                    {{QStringLiteral("E"), empresaID}, {QStringLiteral("T"), tituloID}})
               .toInt() > 0;
}

} // namespace

NoOrganograma leOrganograma(SqlConnection& c, int empresaID) {
    const QList<Aresta> todas = arestas(c, empresaID);
    NoOrganograma raiz;
    QMultiHash<int, const Aresta*> porPai;
    QHash<int, const Aresta*> lista;
    for (const Aresta& a : todas) {
        if (a.pai == a.filho) {
            if (raiz.tituloID == 0) {
                raiz.tituloID = a.filho;
                raiz.titulo = a.titulo;
            }
        } else {
            porPai.insert(a.pai, &a);
        }
        lista.insert(a.filho, &a);
    }
    if (raiz.tituloID == 0) return raiz;
    QSet<int> visitados{raiz.tituloID};
    montaFilhos(raiz, porPai, lista, visitados);
    return raiz;
}

void adicionaCargoOrganograma(SqlConnection& c, int empresaID, int tituloIDPai, int tituloID) {
    Transaction tx(c);
    const QVariantMap p{{QStringLiteral("E"), empresaID}, {QStringLiteral("T"), tituloID}};
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Titulo WHERE TituloID = :T AND EmpresaID = :E"), p).toInt() == 0)
        throw DatabaseError(QStringLiteral("O cargo escolhido não pertence à empresa."));
    if (estaNoOrganograma(c, empresaID, tituloID))
        throw DatabaseError(QStringLiteral("O cargo escolhido já está no organograma."));
    if (tituloIDPai == 0) {
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM TituloOrganograma WHERE EmpresaID = :E "
                                    "AND TituloIDPai = TituloIDFilho"),
                     {{QStringLiteral("E"), empresaID}})
                .toInt() > 0)
            throw DatabaseError(QStringLiteral("O organograma já possui um cargo principal; "
                                               "selecione o cargo pai do novo cargo."));
        tituloIDPai = tituloID;
    } else if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM TituloOrganograma WHERE EmpresaID = :E "
                                       "AND TituloIDFilho = :P"),
                        {{QStringLiteral("E"), empresaID}, {QStringLiteral("P"), tituloIDPai}})
                   .toInt() == 0) {
        throw DatabaseError(QStringLiteral("O cargo pai selecionado não está mais no organograma."));
    }
    c.execute(QStringLiteral("INSERT INTO TituloOrganograma (TituloIDPai, TituloIDFilho, EmpresaID) "
                             "VALUES (:P, :T, :E)"),
              {{QStringLiteral("P"), tituloIDPai}, {QStringLiteral("T"), tituloID}, {QStringLiteral("E"), empresaID}});
    tx.commit();
}

QList<int> removeCargoOrganograma(SqlConnection& c, int empresaID, int tituloID) {
    Transaction tx(c);
    QMultiHash<int, int> filhosDe;
    bool presente = false;
    for (const Aresta& a : arestas(c, empresaID)) {
        if (a.filho == tituloID) presente = true;
        if (a.pai != a.filho) filhosDe.insert(a.pai, a.filho);
    }
    QList<int> removidos;
    if (!presente) {
        tx.commit();
        return removidos;
    }
    QList<int> fila{tituloID};
    QSet<int> vistos{tituloID};
    while (!fila.isEmpty()) {
        const int t = fila.takeFirst();
        removidos << t;
        for (int f : filhosDe.values(t))
            if (!vistos.contains(f)) {
                vistos.insert(f);
                fila << f;
            }
    }
    for (int t : removidos)
        c.execute(QStringLiteral("DELETE FROM TituloOrganograma WHERE EmpresaID = :E AND TituloIDFilho = :T"),
                  {{QStringLiteral("E"), empresaID}, {QStringLiteral("T"), t}});
    tx.commit();
    return removidos;
}

} // namespace talvane::people

namespace talvane {

using namespace talvane::data;

TdmOrganograma::TdmOrganograma(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmOrganograma"));
    cdsCargo = new ClientDataSet(this, QStringLiteral("cdsCargo"));
    cdsCargo->setConnection(sessao_.conexao);
    cdsCargo->setReadOnly(true);
    cdsCargo->setCommandText(QStringLiteral(
        "SELECT t.TituloID, t.Codigo, t.Titulo, f.Familia FROM Titulo t "
        "JOIN Familia f ON f.FamiliaID = t.FamiliaID "
        "WHERE t.EmpresaID = :EmpresaID AND (t.Ocultar IS NULL OR t.Ocultar = FALSE) AND f.flag_Exibir = TRUE "
        "AND t.TituloID NOT IN (SELECT o.TituloIDFilho FROM TituloOrganograma o WHERE o.EmpresaID = :EmpresaID) "
        "AND t.TituloID NOT IN (SELECT o.TituloIDPai FROM TituloOrganograma o WHERE o.EmpresaID = :EmpresaID) "
        "ORDER BY t.Titulo COLLATE PTBR"));
}

TdmOrganograma::~TdmOrganograma() = default;

people::NoOrganograma TdmOrganograma::organograma() { return people::leOrganograma(*sessao_.conexao, sessao_.EmpresaID); }

void TdmOrganograma::abreCandidatos(int TituloID) {
    AbreDataSetEmpresa(cdsCargo, sessao_.EmpresaID);
    if (TituloID == 0 || !cdsCargo->locate(QStringLiteral("TituloID"), TituloID)) cdsCargo->first();
}

void TdmOrganograma::adiciona(int tituloIDPai, int tituloID) {
    people::adicionaCargoOrganograma(*sessao_.conexao, sessao_.EmpresaID, tituloIDPai, tituloID);
}

QList<int> TdmOrganograma::remove(int tituloID) {
    return people::removeCargoOrganograma(*sessao_.conexao, sessao_.EmpresaID, tituloID);
}

} // namespace talvane
