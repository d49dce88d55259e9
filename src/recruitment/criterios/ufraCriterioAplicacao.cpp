/*
 * Shows one application of a criterion as up to three tick lists (knowledge, skills, experience)
 * and saves the ticks. The constructor loads the header and the items; a click changes itens_
 * through alterna, and Confirmar passes that list to confirmaAplicacao. The table rows mirror
 * itens_, so the two must keep the same order. The frame sits in a page of the wizard, whose cdsI
 * list of page indexes decides when Close and Next appear.
 */
#include "recruitment/criterios/ufraCriterioAplicacao.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"

#include "recruitment/dadosSessao.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_date.h"
#include "comum/ufrmVisualizarArquivoPDF.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/repositorio.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/pecas.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

using recruitment::s;

using namespace talvane::data;
using namespace talvane::recruitment;


TfraCriterioAplicacao::TfraCriterioAplicacao(Sessao& sessao, TfrmSelectCandidato* owner, int CriterioAvaliacaoColaboradorID)
    : QFrame(owner), vCriterioAvaliacaoColaboradorID(CriterioAvaliacaoColaboradorID), sessao_(sessao), wizard_(owner) {
    setObjectName(nomeUnico());
    lblFuncao = ui::rotulo(this, QString(), s("lblFuncao"));
    lblData = ui::rotulo(this, QString(), s("lblData"));
    lblUsuario = ui::rotulo(this, QString(), s("lblUsuario"));
    lblRanking = ui::rotulo(this, QString(), s("lblRanking"));
    imgEstrelas = ui::rotulo(this, QString(), s("imgEstrelas"));
    auto* cab = new QGridLayout;
    cab->addWidget(ui::rotulo(this, s("Nome da Função:")), 0, 0);
    cab->addWidget(lblFuncao, 0, 1);
    cab->addWidget(ui::rotulo(this, s("Data da Última Atualização:")), 1, 0);
    cab->addWidget(lblData, 1, 1);
    cab->addWidget(lblUsuario, 1, 2);
    cab->addWidget(ui::rotulo(this, s("Ranking:")), 0, 3);
    cab->addWidget(lblRanking, 0, 4);
    cab->addWidget(imgEstrelas, 1, 4);
    cab->setColumnStretch(2, 1);

    pgcItens = new QTabWidget(this);
    pgcItens->setObjectName(s("pgcItens"));
    auto nova = [this](const char* nome, const QString& aba, const QString& titulo) {
        auto* t = new QTableWidget(0, 2, this);
        t->setObjectName(QString::fromLatin1(nome));
        t->setHorizontalHeaderLabels({titulo, s("Possui?")});
        t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        t->setColumnWidth(1, 70);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setAlternatingRowColors(true);
        t->setStyleSheet(s("alternate-background-color: rgb(233, 233, 233);"));
        t->verticalHeader()->hide();
        pgcItens->addTab(t, aba);
        return t;
    };
    // The order of these calls fixes the tab indexes 0, 1 and 2, which Confirmar uses to lead the
    // user to a list.
    grdC = nova("grdC", s("Conhecimentos"), s("Conhecimento"));
    grdH = nova("grdH", s("Habilidades"), s("Habilidade"));
    grdE = nova("grdE", s("Experiências"), s("Experiência"));
    // The handler ignores the column, so a click on the description flips the tick as well.
    for (auto [g, tipo] : {std::pair{grdC, 'C'}, std::pair{grdH, 'H'}, std::pair{grdE, 'E'}})
        ui::aoClicarCelula(g, access::Tag::Nenhuma, [this, tipo](int r, int) { alterna(QChar(tipo), r); });

    btnConfirmar = ui::botao(this, s("C&onfirmar"), s("btnConfirmar"));
    btnCancelar = ui::botao(this, s("&Cancelar"), s("btnCancelar"));
    btnFechar = ui::botao(this, s("&Fechar"), s("btnFechar"));
    btnProximo = ui::botao(this, s("&Proximo >>|"), s("btnProximo"));
    btnConfirmar->setEnabled(false);
    btnProximo->hide();
    auto* l = new QVBoxLayout(this);
    l->addLayout(cab);
    l->addWidget(pgcItens, 1);
    l->addLayout(ui::linhaBotoes({btnConfirmar, btnCancelar, btnProximo, btnFechar}));
    ui::aoClicar(btnConfirmar, access::Tag::Outra, [this] { Confirmar(); });
    ui::aoClicar(btnCancelar, access::Tag::Cancela, [this] { Cancelar(); });
    ui::fechaAoClicar(btnFechar, wizard_);
    // Goes to the first page index in cdsI, which need not be the page right after this one.
    ui::aoClicar(btnProximo, access::Tag::Nenhuma, [this] {
        if (!wizard_->cdsI.isEmpty()) wizard_->pgcCriterios->setCurrentIndex(wizard_->cdsI.first());
    });

    AlteraVisibleFechar();
    ui::executa([this] {
        Atualizacao_cdsCA();
        Abre_CHE();
    });
    btnCancelar->setEnabled(true);
}

// A type other than C or H falls to the experience table.
QTableWidget* TfraCriterioAplicacao::grade(QChar tipo) const {
    return tipo == QLatin1Char('C') ? grdC : tipo == QLatin1Char('H') ? grdH : grdE;
}

// Rebuilds the three tables from a fresh read, so ticks not yet confirmed are replaced by the
// stored ones. Rows are added in the order of itens_, which alterna relies on to get from a row
// back to its item; sorting a table would break that link.
void TfraCriterioAplicacao::Abre_CHE() {
    itens_ = itensAplicacao(sessao_, vCriterioAvaliacaoColaboradorID);
    for (QTableWidget* g : {grdC, grdH, grdE}) g->setRowCount(0);
    for (const ItemAplicacao& i : itens_) {
        QTableWidget* g = grade(i.tipo);
        const int r = g->rowCount();
        g->insertRow(r);
        g->setItem(r, 0, new QTableWidgetItem(i.descricao));
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(i.marcado ? Qt::Checked : Qt::Unchecked);
        g->setItem(r, 1, tick);
    }
    // A type without items gets no visible tab. The tabs are hidden and not removed, so the
    // indexes of the others stay the same.
    for (int t = 0; t < 3; ++t) pgcItens->setTabVisible(t, static_cast<QTableWidget*>(pgcItens->widget(t))->rowCount() > 0);
}

void TfraCriterioAplicacao::Atualizacao_cdsCA() {
    const std::optional<DetalheAplicacao> detalhe = detalheAplicacao(sessao_, vCriterioAvaliacaoColaboradorID);
    // When no detail is found, the labels and ranking_ keep what they had.
    if (!detalhe) return;
    // QLabel would otherwise guess the format, and a stored name that looks like markup would be
    // rendered as rich text.
    lblFuncao->setTextFormat(Qt::PlainText);
    lblFuncao->setText(detalhe->area);
    const QDateTime d = detalhe->dataAtualizacao;
    lblData->setText(d.isValid() ? d.toString(s("dd")) + s(" de ") + NomeMes(d.date().month()) + s(" de ") +
                                       d.toString(s("yyyy")) + s(" - ") + d.toString(s("HH:mm"))
                                 : QString());
    lblUsuario->setTextFormat(Qt::PlainText);
    lblUsuario->setText(s("Por: ") + detalhe->usuario);
    const QVariant r = detalhe->pontuacaoRanking;
    // A null score counts as 0. The text and the stars are both drawn from ranking_, so they
    // agree.
    ranking_ = r.isNull() ? 0 : paraCentesimos(r.toDouble());
    lblRanking->setText(formataCentesimos(ranking_) + s(" %"));
    imgEstrelas->setPixmap(imagemEstrelas(meiasEstrelas(ranking_)));
}

// Flips one item, found by its position among the items of its type, since the three types share
// one list.
void TfraCriterioAplicacao::alterna(QChar tipo, int linha) {
    int n = -1;
    for (ItemAplicacao& i : itens_) {
        // The counter only moves on items of the wanted type, as the first test cuts the second
        // short. With types C, H, C and row 1 of the knowledge table, n becomes 0, skips the H and
        // reaches 1 on the third item.
        if (i.tipo != tipo || ++n != linha) continue;
        i.marcado = !i.marcado;
        // The tick is set from marcado rather than inverted, because itens_ is what gets saved.
        grade(tipo)->item(linha, 1)->setCheckState(i.marcado ? Qt::Checked : Qt::Unchecked);
        break;
    }
    btnConfirmar->setEnabled(true);
    btnCancelar->setEnabled(true);
}

void TfraCriterioAplicacao::AlteraVisibleFechar() { btnFechar->setVisible(wizard_->cdsI.isEmpty()); }

// Returns true only once the ticks are saved. Declining a question or a failed save returns false
// and leaves the Confirm button as it was, so the user can try again.
bool TfraCriterioAplicacao::Confirmar() {
    struct Lista {
        QChar tipo;
        int aba;
        const char* pergunta;
    };
    for (const Lista& l : {Lista{QChar('C'), 0, "Nenhum conhecimento foi selecionado.\r\rEsta certo disso?"},
                           Lista{QChar('H'), 1, "Nenhuma Habilidade foi selecionada.\r\rEsta certo disso?"},
                           Lista{QChar('E'), 2, "Nenhuma experiência foi selecionada.\r\rEsta certo disso?"}}) {
        int linhas = 0, marcadas = 0;
        for (const ItemAplicacao& i : itens_)
            if (i.tipo == l.tipo) {
                ++linhas;
                marcadas += i.marcado ? 1 : 0;
            }
        // Only a type that has items, none of them ticked, raises the question. With three skills
        // and no tick, answering no opens tab 1 and saves nothing; with no skills at all, nothing
        // is asked.
        if (linhas > 0 && marcadas == 0 && !ui::confirm(s(l.pergunta))) {
            pgcItens->setCurrentIndex(l.aba);
            return false;
        }
    }
    const bool ok = ui::executa([this] {
        ranking_ = confirmaAplicacao(sessao_, vCriterioAvaliacaoColaboradorID, itens_, sessao_.UsuarioID);
        // Reads the header again, so that the date, user and ranking shown are the stored ones
        // after the save.
        Atualizacao_cdsCA();
    }, ui::Ampulheta::Sim);
    if (!ok) return false;
    btnConfirmar->setEnabled(false);
    btnCancelar->setEnabled(true);
    // The frame's direct parent has to be the page itself, or indexOf finds nothing and gives -1.
    const int indice = wizard_->pgcCriterios->indexOf(parentWidget());
    // The wizard is told before the two button updates below, because both read its cdsI.
    wizard_->confirmado(indice);
    AlteraVisibleFechar();
    // Next stays hidden on the last page even if cdsI still holds entries: with three pages, index
    // 2 is not below 2.
    btnProximo->setVisible(indice < wizard_->pgcCriterios->count() - 1 && !wizard_->cdsI.isEmpty());
    return true;
}

// The frame undoes nothing itself: once the user agrees, the wizard's own Cancelar takes over.
// False means the user declined.
bool TfraCriterioAplicacao::Cancelar() {
    if (!ui::confirm(s("Toda a altereção realizada nesse candidado será perdida.\r\rTem certeza que deseja cancelar?")))
        return false;
    wizard_->Cancelar();
    return true;
}

} // namespace talvane
