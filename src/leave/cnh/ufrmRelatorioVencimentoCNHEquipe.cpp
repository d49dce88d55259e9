#include "leave/cnh/ufrmRelatorioVencimentoCNHEquipe.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/relogio.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/cnh/relatoriocnh.h"
#include "leave/mensagens.h"
#include "session/logotipo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

using leave::OpcaoCNH;

namespace {

using leave::atencao;

} // namespace

// ---- report by team -------------------------------------------------------------------------

TfrmRelatorioVencimentoCNHEquipe::Resultado TfrmRelatorioVencimentoCNHEquipe::gera(Sessao& sessao, QWidget* owner,
                                                                                  bool SomenteVencidas,
                                                                                  const QDate& DataTermino,
                                                                                  const QDate& DataInicio, int EquipeID) {
    Resultado r;
    const QDateTime DataHoraAgora = talvane::dataHoraServidor(sessao);
    report::MemoryRowSource membros, lider;
    const int nm = leave::carregaCNHEquipe(sessao, EquipeID, false, SomenteVencidas, DataInicio, DataTermino, DataHoraAgora, membros);
    const int nl = leave::carregaCNHEquipe(sessao, EquipeID, true, SomenteVencidas, DataInicio, DataTermino, DataHoraAgora, lider);
    if (nm + nl == 0) {
        atencao(SomenteVencidas ? QStringLiteral("Nenhum vencimento de CNH encontrado na equipe selecionada.")
                                : QStringLiteral("Nenhum vencimento de CNH encontrado no período e equipe selecionada."));
        return r;
    }
    const QString nome = leave::escalar(sessao, leave::consultas::nomeEquipe(), {{QStringLiteral("ID"), EquipeID}}).toString();
    r.Titulo = leave::tituloCNHEquipe(SomenteVencidas, DataInicio, DataTermino, DataHoraAgora.date());
    r.Total = nm + nl;
    const QImage logo = LogotipoOuVazio(sessao);
    r.documento = leave::relatorioCNHEquipe(membros, lider, logo, nome, r.Titulo, r.Total);
    r.gerado = true;
    report::showPreview(r.documento, owner, QStringLiteral("Relatório de Vencimento de CNH por Equipe"),
                        QStringLiteral("rvpVencimentoCNHEquipe"));
    return r;
}

} // namespace talvane
