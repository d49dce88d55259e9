void TfrmExemplo::resumo() {
    auto* r = new TfrmHistoricoAprResumoDetalhado(sessao_, this, dts);
    r->show();
}
