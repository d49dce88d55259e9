void TfrmExemplo::novoCHA() {
    TfrmCHAAdd* frm = nullptr;
    {
        ui::WaitCursor espera;
        frm = new TfrmCHAAdd(sessao_, this, false, funcao, edicao_);
    }
    ui::execModal(frm);
}
