void TfrmExemplo::adicionar() {
    TfrmSelecionarAreas* dlg = new TfrmSelecionarAreas(sessao_, this, escolhidas);
    if (ui::execModal(dlg) == QDialog::Accepted) usa(dlg->escolhidas());
    delete dlg;
}
