/*
 * Opens, saves, filters and shows ClientDataSets on behalf of the application's windows. The
 * opening helpers close the dataset before they open it, setting the parameter in between where
 * there is one, and the filter helpers switch the filter off before replacing its expression. Two
 * small scope classes pair each suspension of controls or change of cursor with its undoing, even
 * when an exception passes through. No state is kept between calls: what a helper changes lives in
 * the dataset, query, connection or grid it was given.
 */
#include "utils_dataset.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "core/ui/dbgrid.h"
#include "core/utils/utils_error.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QtDebug>
#include <algorithm>
#include <array>
#include <cmath>

using talvane::data::ClientDataSet;
using talvane::data::DatabaseError;
using talvane::data::DataSource;
using talvane::data::Field;
using talvane::data::SqlConnection;
using talvane::data::SqlQuery;

namespace {

const QString kEmpresaID = QStringLiteral("EmpresaID");


// Whether the dataset is being edited or inserted, as the data source (or,
// without one, the dataset itself) sees it.
bool editando(const ClientDataSet* ds, const DataSource* fonte) {
    return fonte ? fonte->isEditing() : ds->isEditing();
}

// Suspends a dataset's controls for a scope.
class ControlesSuspensos {
public:
    explicit ControlesSuspensos(ClientDataSet& ds) : ds_(ds) { ds_.disableControls(); }
    ~ControlesSuspensos() { ds_.enableControls(); }
    // A copy would enable the controls a second time when destroyed, so copying is ruled out.
    ControlesSuspensos(const ControlesSuspensos&) = delete;
    ControlesSuspensos& operator=(const ControlesSuspensos&) = delete;
private:
    ClientDataSet& ds_;
};

// The hourglass for a scope.
class Ampulheta {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; nested scopes
    // then bring back the cursor that was there before.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// Sets each visible column, from position `primeira` on, to its widest content plus 10 pixels. The
// field name sets the least width, so a grid without open data still gets usable columns.
void ajustaColunas(talvane::ui::DBGrid* grid, int primeira) {
    if (!grid) return;
    const QHeaderView* h = grid->horizontalHeader();
    const int colunas = h->count();
    if (colunas <= primeira) return;
    ClientDataSet* ds = grid->dataSet();
    const bool comLinhas = ds && ds->active();
    const int linhas = comLinhas ? ds->recordCount() : 0;
    const QFontMetrics fm(grid->font());

    // An upper bound of a text's width from the advances of its characters
    // spares measuring the texts that cannot be the widest of their column.
    std::array<int, 256> avanco;
    // -1 marks a character not measured yet. Each of the first 256 is measured once per call, and
    // the others are counted at the font's widest character.
    avanco.fill(-1);
    const int maisLargo = qMax(1, fm.maxWidth());
    auto limite = [&](const QString& texto) {
        int b = 1;
        for (const QChar c : texto) {
            const ushort u = c.unicode();
            if (u >= 256) {
                b += maisLargo;
            } else {
                if (avanco[u] < 0) avanco[u] = fm.horizontalAdvance(c);
                b += avanco[u];
            }
        }
        return b;
    };

    const auto& definicoes = grid->dataModel()->columns();
    for (int visual = primeira; visual < colunas; ++visual) {
        // `primeira` counts positions on screen, and the user may have moved columns, so the
        // position is translated before the column is used.
        const int col = h->logicalIndex(visual);
        if (col < 0 || grid->isColumnHidden(col)) continue;
        const QString nome = col < definicoes.size() ? definicoes[col].fieldName : QString();
        int largura = fm.horizontalAdvance(nome) + 10;
        if (const Field* f = grid->fieldAt(col)) {
            for (int r = 0; r < linhas; ++r) {
                const QString texto = ds->displayTextAt(r, f->index()).trimmed();
                // Only a text that might be wider is really measured. With a width of 90, a text
                // estimated at 70 needs at most 80 and is skipped, while one estimated at 95 is
                // measured and may still change nothing.
                if (limite(texto) + 10 <= largura) continue;
                largura = qMax(largura, fm.horizontalAdvance(texto) + 10);
            }
        }
        if (largura > 0) grid->setColumnWidth(col, largura);
    }
    // The dataset ends on its first row.
    if (comLinhas && !ds->isEmpty() && ds->recNo() != 1) ds->first();
}

} // namespace

// Only sets the dataset up; the caller opens it, after filling in any parameters.
ClientDataSet* CriaDataSet(QObject* Dono, const QString& Nome, const QString& Sql, SqlConnection* Conexao) {
    auto* ds = new ClientDataSet(Dono, Nome);
    ds->setConnection(Conexao);
    ds->setCommandText(Sql);
    return ds;
}

// The parameter is checked before anything is closed, so a dataset without it keeps its open data
// when the error is thrown. A null dataset is ignored.
void AbreDataSetEmpresa(ClientDataSet* DataSet, int EmpresaID) {
    if (!DataSet) return;
    if (!DataSet->params().has(kEmpresaID))
        throw DatabaseError(QStringLiteral("%1: parâmetro '%2' não encontrado.")
                                .arg(DataSet->objectName().isEmpty() ? QStringLiteral("DataSet") : DataSet->objectName(),
                                     kEmpresaID));
    DataSet->close();
    DataSet->setParam(kEmpresaID, EmpresaID);
    DataSet->open();
}

// The query has precedence: when both are given, the dataset is not touched. With neither, nothing
// happens.
void AbreDataSetComParametro(const QString& NomeParametro, int Valor, SqlQuery* Query, ClientDataSet* DataSet) {
    if (Query) {
        Query->close();
        Query->params().set(NomeParametro, Valor);
        Query->open();
    } else if (DataSet) {
        DataSet->close();
        DataSet->setParam(NomeParametro, Valor);
        DataSet->open();
    }
}

void AbreDataSetNovaConexao(ClientDataSet* DataSet, SqlConnection* Central, SqlConnection* Web) {
    if (!DataSet) return;
    // close() leaves a connection open while it holds a transaction or pinned
    // temporary tables, so another window's work on it is not cut off.
    auto fecha = [Central, Web] {
        if (Web) Web->close();
        if (Central) Central->close();
    };
    fecha();
    DataSet->close();
    DataSet->open();
    fecha();
}

// Stops at the post. Sending the change to the database is left to a later applyUpdates(), as
// GravaEAplicaAlteracoes() does.
void GravaSeEditando(ClientDataSet* DataSet, DataSource* Fonte) {
    if (!DataSet || !DataSet->active()) return;
    if (editando(DataSet, Fonte)) DataSet->post();
}

// True means nothing is left to report: there was no open dataset, or applyUpdates() returned 0. A
// refused post gives false without a log entry, while other errors are logged and also give false,
// so callers need no handler for them.
bool GravaEAplicaAlteracoes(ClientDataSet* DataSet, DataSource* Fonte) {
    if (!DataSet || !DataSet->active()) return true;
    try {
        if (editando(DataSet, Fonte)) DataSet->post();
        return DataSet->applyUpdates(-1) == 0;
    } catch (const talvane::data::Abort&) {
        // A refused post: its handler has already told the user why.
    } catch (const DatabaseError& e) {
        qWarning().noquote() << DataSet->objectName() << ":" << e.message();
    } catch (const std::exception& e) {
        qWarning().noquote() << DataSet->objectName() << ":" << e.what();
    }
    return false;
}

void FiltraDetalhe(const QString& Campo, ClientDataSet* Mestre, ClientDataSet* Detalhe) {
    if (!Mestre || !Detalhe || !Mestre->active() || !Detalhe->active()) return;
    const Field& chave = Mestre->fieldByName(Campo);
    // A master without a usable key filters on -1 instead of leaving the detail unfiltered: key 42
    // gives "=42", while null, 0 or a negative key gives "=-1".
    const qint64 valor = chave.isNull() ? 0 : chave.asLargeInt();
    const QString filtro = valor < 1 ? Campo + QStringLiteral("=-1") : Campo + QLatin1Char('=') + QString::number(valor);
    Detalhe->setFiltered(false);
    Detalhe->setFilter(filtro);
    Detalhe->setFiltered(true);
}

void FiltraPorTexto(ClientDataSet* DataSet, const QLineEdit* Texto, const QString& Campo) {
    if (!DataSet) return;
    ControlesSuspensos suspensos(*DataSet);
    DataSet->setFiltered(false);
    // Blank text leaves the filter off, so every row shows again. Spaces matter otherwise, since
    // the text is trimmed only for this test.
    const QString texto = Texto ? Texto->text() : QString();
    if (!texto.trimmed().isEmpty()) {
        // The text goes into the pattern as one quoted literal (a quote doubled),
        // so whatever is typed cannot close it.
        QString literal = texto;
        // Typing d'Água gives the pattern '%d''Água%'.
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        DataSet->setFilter(Campo + QStringLiteral(" like '%") + literal + QStringLiteral("%'"));
        DataSet->setFiltered(true);
    }
}

// `f` receives row numbers from 0, counted with the filter off, so they do not match the rows seen
// while it is on. The dataset must not be null, and the row count is read again on each turn.
void ParaCadaLinhaSemFiltro(ClientDataSet* DataSet, const std::function<void(int Linha)>& f) {
    if (!DataSet->active()) return;
    const bool filtrado = DataSet->filtered();
    if (filtrado) DataSet->setFiltered(false);
    for (int r = 0; r < DataSet->recordCount(); ++r) f(r);
    if (filtrado) DataSet->setFiltered(true);
}

// Gives -1 when the dataset has no such field, so check the result before using it as an index.
int IndiceCampo(const ClientDataSet* DataSet, const char* Campo) {
    const Field* f = DataSet->findField(QString::fromLatin1(Campo));
    return f ? f->index() : -1;
}

QString FormataValorSQL(double Valor) {
    if (!std::isfinite(Valor))
        throw talvane::utils::UtilsError(QStringLiteral("Valor numérico inválido para o comando SQL."));
    // Zero is handled apart because its logarithm is minus infinity, which cannot be turned into a
    // number of decimals.
    if (Valor == 0) return QStringLiteral("'0'");   // also -0
    // 15 significant digits, as the number is shown elsewhere, written out
    // without an exponent: the decimals needed for that many digits, then the
    // trailing zeros dropped.
    const int expoente = int(std::floor(std::log10(std::fabs(Valor))));
    // For 1234.5 the exponent is 3, so 11 decimals are written and the zeros dropped, giving
    // '1234.5'. For 0.05 it is -2, which asks for 16. From 1e15 up the limit of 0 applies and no
    // decimals are written.
    const int casas = std::clamp(14 - expoente, 0, 340);
    QString texto = QString::number(Valor, 'f', casas);   // never localised, never grouped
    // Zeros are dropped only after a decimal point; without this test 1e20 would lose the zeros
    // that make up its size.
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
        if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
    }
    if (texto == QLatin1String("-0")) texto = QStringLiteral("0");
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

void OrdenaGridPeloTitulo(talvane::ui::DBGrid* Grid, int Coluna) {
    if (!Grid) return;
    {
        Ampulheta ampulheta;
        try {
            ClientDataSet* ds = Grid->dataSet();
            const Field* f = Grid->fieldAt(Coluna);
            if (ds && f && f->isData()) talvane::ui::sortDataSetByField(*ds, f->fieldName());
        } catch (...) {
            // A click on a title never reports anything.
        }
    }
    // Runs after the inner block has restored the cursor. Pending events may run other handlers,
    // so the grid is not touched from here on.
    QCoreApplication::processEvents();
}

void AjustaColunasGrid(talvane::ui::DBGrid* Grid) { ajustaColunas(Grid, 0); }

void AjustaColunasGridSemPrimeira(talvane::ui::DBGrid* Grid) {
    // With a single column there is nothing after the first to adjust.
    if (!Grid || Grid->horizontalHeader()->count() < 2) return;
    ajustaColunas(Grid, 1);
}

bool InternetDisponivel() { return true; }

bool ConexaoDisponivel() { return true; }

bool VerificaConexaoInternet(const QString& NomeFormulario) {
    Q_UNUSED(NomeFormulario);
    return InternetDisponivel() && ConexaoDisponivel();
}
