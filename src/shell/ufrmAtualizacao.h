#pragma once
// The update-watch window of the command "Verificar Atualização". It is never
// shown: its creation tells whether a newer version was published and starts
// its download; while the download runs its timer looks for the finished
// download every 30 seconds and then tells the user and releases itself.
// The state of the update is written to panel 2 of the main window's status bar.

#include "shell/AtualizacaoCliente.h"

#include "core/ui/ufrmBase.h"

class QTimer;

namespace talvane {

class TfrmVerificaAtualizacao : public ui::TfrmBase {
    Q_OBJECT
public:
    static constexpr int IntervaloVerificacao = 30000; // ms

    // `owner` is the main window. Errors reading the database are shown in an
    // "Aviso" box and leave the timer off.
    TfrmVerificaAtualizacao(Sessao& sessao, QWidget* owner);
    ~TfrmVerificaAtualizacao() override;

    // Whether the watch waits for a download (its timer runs).
    bool aguardando() const;

public slots:
    // One tick of the timer: looks for the finished download, no database read.
    void TimerTimer();

private:
    QTimer* Timer = nullptr;

    void escreverStatus(const QString& texto);
    void avisarDownloadCompleto();
    void iniciarDownload();

    ModuloAtualizacao modulo_;
    bool liberada_ = false;
};


} // namespace talvane
