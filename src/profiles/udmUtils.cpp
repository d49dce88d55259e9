/*
 * Turns a text file into rows of a dataset, and one catalogue operation into one log row. The two
 * public imports differ only in the target field: both go through importa, which obtains the path,
 * and importaArquivo, which reads, checks and saves. The checks come before the dataset is
 * touched, and saving happens inside one transaction, so a failure must undo both the database
 * rows and the dataset's pending ones. For the log, SentencaLogOcupacao builds ids and sentence
 * without database access, and CriarLogOcuapacao adds user and time and inserts the row.
 */
#include "profiles/udmUtils.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_codificacao.h"

#include <QFile>

namespace talvane {

using namespace talvane::data;

// Scans one position past the end so that a last line without a terminator is still collected.
// Blank lines are dropped but still counted: "a\r\n\r\n b" gives {1, "a"} and {3, "b"}, so error
// messages match what an editor shows.
QList<LinhaImportacao> linhasImportacao(const QByteArray& conteudo) {
    const QString texto = utils::decodificaTextoImportado(conteudo);
    QList<LinhaImportacao> linhas;
    int numero = 1;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i <= n; ++i) {
        const bool fim = i == n;
        const QChar c = fim ? QChar() : texto.at(i);
        if (!fim && c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
        const QString linha = texto.mid(inicio, i - inicio).trimmed();
        if (!linha.isEmpty()) linhas.push_back({numero, linha});
        // Steps over the LF of a CR LF pair; otherwise the pair would count as two line ends and
        // shift every later number.
        if (!fim && c == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n')) ++i;
        inicio = i + 1;
        ++numero;
    }
    return linhas;
}

// ---- the import ------------------------------------------------------------------------------

int TdmUtils::ImportaConhecimentoHabilidade(ClientDataSet* Cds, const QString& Msg) {
    return importa(Cds, Msg, QStringLiteral("Descricao"));
}

int TdmUtils::ImportarResponsabilidade(ClientDataSet* Cds, const QString& Msg) {
    return importa(Cds, Msg, QStringLiteral("Atividade"));
}

// An unset callback and an empty path end the same way: 0 rows, with the dataset untouched.
int TdmUtils::importa(ClientDataSet* Cds, const QString& Msg, const QString& campo) {
    const QString arquivo = escolheArquivo ? escolheArquivo(Msg) : QString();
    if (arquivo.isEmpty()) return 0;
    return importaArquivo(Cds, campo, arquivo);
}

int TdmUtils::importaArquivo(ClientDataSet* Cds, const QString& campo, const QString& arquivo) {
    QByteArray conteudo;
    const QString recusa = utils::leArquivoLimitado(arquivo, kLimiteImportacaoTexto,
                                                    QStringLiteral("um arquivo de texto a importar"), &conteudo);
    if (!recusa.isEmpty()) throw DatabaseError(recusa);
    const QList<LinhaImportacao> linhas = linhasImportacao(conteudo);

    // Every line is checked before any row is added: a line the field cannot
    // hold is refused whole rather than cut.
    const int tamanho = Cds->fieldByName(campo).size() > 0 ? Cds->fieldByName(campo).size() : 500;
    for (const LinhaImportacao& l : linhas)
        if (l.texto.size() > tamanho)
            throw DatabaseError(QStringLiteral("A linha %1 do arquivo tem %2 caracteres; o limite é %3. "
                                               "Nada foi importado.")
                                    .arg(l.numero)
                                    .arg(l.texto.size())
                                    .arg(tamanho));
    // A file of blank lines only returns before the dataset's pending edits are disturbed.
    if (linhas.isEmpty()) return 0;

    Cds->checkBrowseMode();
    // Earlier pending changes are applied outside the import's transaction. Left pending, they
    // would be sent along with the imported rows and discarded by cancelUpdates if the import
    // failed.
    if (Cds->changeCount() > 0) Cds->applyUpdatesOrAbort(0);
    SqlConnection* c = Cds->connection();
    if (!c) throw DatabaseError(QStringLiteral("%1: nenhuma conexão definida.").arg(Cds->objectName()));
    Cds->disableControls();
    try {
        // Declared inside the try, so unwinding destroys it, and ends the transaction, before the
        // catch block cleans up the dataset.
        Transaction t(*c);
        for (const LinhaImportacao& l : linhas) {
            Cds->append();
            Cds->fieldByName(campo).setValue(l.texto);
            Cds->post();
        }
        // Without a reconcile step: the first refused row raises and the
        // transaction takes every row back.
        {
            // The inner braces end the guard's life before the commit, so the handler is set aside
            // for this one call only.
            const data::Suspensao reconcilia(Cds->onReconcileError);
            Cds->applyUpdatesOrAbort(0);
        }
        t.commit();
    } catch (...) {
        // A row still being filled in is cancelled first, then the posted but unapplied ones are
        // dropped; the error goes on to the caller once the controls are enabled again.
        if (Cds->isEditing()) Cds->cancel();
        Cds->cancelUpdates();
        Cds->enableControls();
        throw;
    }
    Cds->enableControls();
    return int(linhas.size());
}

// ---- the occupation log ------------------------------------------------------------------------

LinhaLogOcupacao SentencaLogOcupacao(const QStringList& L, int TipoCUD, int TipoOperacao, const QString& U) {
    // An index past the end of the list yields an empty pair of quotes, because value() returns an
    // empty string there.
    auto q = [&L](int i) { return QStringLiteral("\"") + L.value(i) + QStringLiteral("\""); };
    // Surrounding blanks are accepted: " 12 " gives 12, while "", "abc" or a missing entry gives
    // an invalid QVariant.
    auto id = [&L](int i) -> QVariant {
        bool ok = false;
        const int v = L.value(i).trimmed().toInt(&ok);
        return ok ? QVariant(v) : QVariant();
    };
    // Joined after the placeholders are filled, so a percent sequence in the user name is never
    // taken for one.
    const QString pelo = QStringLiteral(" pelo Usuário ") + QStringLiteral("\"") + U + QStringLiteral("\".");
    LinhaLogOcupacao r;
    int op = TipoOperacao;
    // A deletion with an operation outside 1 to 3 is logged as a responsibility: TipoCUD 3 with
    // operation 7 becomes key 34. Creations and changes have no such fallback, so 2 with 7 gives
    // 27 and reaches the default.
    if (TipoCUD == 3 && (op < 1 || op > 3)) op = 4;
    const int chave = TipoCUD * 10 + op;
    switch (chave) {
    // The position of each value in L depends on the key. Here it is family id, code, title,
    // description.
    case 11:
        r.FamiliaID = id(0);
        r.Acao = QStringLiteral("Família criada com o Código %1, Título %2 e Descrição %3").arg(q(1), q(2), q(3)) + pelo;
        break;
    // Position id, code, title, family id.
    case 12:
        r.FamiliaID = id(3);
        r.TituloID = id(0);
        r.Acao = QStringLiteral("Cargo criado com o Código %1 e Título %2").arg(q(1), q(2)) + pelo;
        break;
    case 13:
        r.FamiliaID = id(2);
        r.AreaAtividadeID = id(0);
        r.Acao = QStringLiteral("Função criada com o Título %1").arg(q(1)) + pelo;
        break;
    // Responsibility id, title, family id, function id. The function id goes to AreaAtividadeID.
    case 14:
        r.FamiliaID = id(2);
        r.AreaAtividadeID = id(3);
        r.AtividadeID = id(0);
        r.Acao = QStringLiteral("Responsabilidade criada com o Título %1").arg(q(1)) + pelo;
        break;
    // The old code, title and description come first, then the new three. The multi-argument arg()
    // fills all places in one pass, so a "%2" inside a title stays as text.
    case 21:
        r.FamiliaID = id(0);
        r.Acao = QStringLiteral("A Família com o Código %1, Título %2 e Descrição %3 foi alterada para Código %4, "
                                "Título %5 e Descrição %6")
                     .arg(q(1), q(2), q(3), q(4), q(5), q(6)) + pelo;
        break;
    // Old code and title, new code and title, then the family id at index 5.
    case 22:
        r.FamiliaID = id(5);
        r.TituloID = id(0);
        r.Acao = QStringLiteral("O Cargo com o Código %1 e Título %2 foi alterado para Código %3 e Título %4")
                     .arg(q(1), q(2), q(3), q(4)) + pelo;
        break;
    case 23:
        r.FamiliaID = id(3);
        r.AreaAtividadeID = id(0);
        r.Acao = QStringLiteral("A Função com o Título %1 foi alterada para Título %2").arg(q(1), q(2)) + pelo;
        break;
    // Old title at 1 and new title at 2 push the family and function ids to 3 and 4, one place
    // later than for key 14.
    case 24:
        r.FamiliaID = id(3);
        r.AreaAtividadeID = id(4);
        r.AtividadeID = id(0);
        r.Acao = QStringLiteral("A Responsabilidade com o Título %1 foi alterada para Título %2").arg(q(1), q(2)) + pelo;
        break;
    case 31:
        r.FamiliaID = id(0);
        r.Acao = QStringLiteral("A Família com o Código %1, Título %2 e Descrição %3 foi excluída").arg(q(1), q(2), q(3)) + pelo;
        break;
    case 32:
        r.FamiliaID = id(3);
        r.TituloID = id(0);
        r.Acao = QStringLiteral("O Cargo com o Código %1 e Título %2 foi excluído").arg(q(1), q(2)) + pelo;
        break;
    case 33:
        r.FamiliaID = id(2);
        r.AreaAtividadeID = id(0);
        r.Acao = QStringLiteral("A Função com o Título %1 foi excluído").arg(q(1)) + pelo;
        break;
    case 34:
        r.FamiliaID = id(2);
        r.AreaAtividadeID = id(3);
        r.AtividadeID = id(0);
        r.Acao = QStringLiteral("A Responsabilidade com o Título %1 foi excluído").arg(q(1)) + pelo;
        break;
    default:
        break;   // an unknown operation: the row keeps only user, time and kind
    }
    return r;
}

// Needs a session whose connection is already set. An unknown operation is still inserted, with
// null ids and a null Acao.
void TdmUtils::CriarLogOcuapacao(const QStringList& ListaParam, int TipoCUD, int TipoOperacao) {
    SqlConnection& c = *sessao_.conexao;
    const LinhaLogOcupacao l = SentencaLogOcupacao(ListaParam, TipoCUD, TipoOperacao, sessao_.NomeColaborador);
    const QDateTime agora = dataHoraServidor(c);
    // Replaces an invalid value with a null that still carries the integer type, so the parameter
    // is bound as a typed NULL.
    auto nulo = [](const QVariant& v) { return v.isValid() ? v : QVariant(QMetaType(QMetaType::Int)); };
    SqlQuery q(&c, QStringLiteral("INSERT INTO LogOcupacao (FamiliaID, TituloID, AreaAtividadeID, AtividadeID, Tipo, "
                                  "UsuarioID, DataHora, Acao) VALUES (:FamiliaID, :TituloID, :AreaAtividadeID, "
                                  ":AtividadeID, :Tipo, :UsuarioID, :DataHora, :Acao)"));
    // Tipo is bound as text and keeps only the first digit of TipoCUD.
    q.bind(QStringLiteral("FamiliaID"), nulo(l.FamiliaID))
        .bind(QStringLiteral("TituloID"), nulo(l.TituloID))
        .bind(QStringLiteral("AreaAtividadeID"), nulo(l.AreaAtividadeID))
        .bind(QStringLiteral("AtividadeID"), nulo(l.AtividadeID))
        .bind(QStringLiteral("Tipo"), QString::number(TipoCUD).left(1))
        .bind(QStringLiteral("UsuarioID"), sessao_.UsuarioID)
        .bind(QStringLiteral("DataHora"), agora)
        // The column holds 1000 characters; longer titles are cut in the log only.
        .bind(QStringLiteral("Acao"), l.Acao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l.Acao.left(1000)));
    q.exec();
}

} // namespace talvane
