void TfrmExemplo::adicionar() {
    QPointer<TfrmFeriasGozar> frm = new TfrmFeriasGozar(sessao_, this);
    ui::execModal(frm.data());
}
