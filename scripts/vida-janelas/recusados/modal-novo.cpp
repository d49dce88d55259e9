void TfrmExemplo::abreTipo() { ui::execModal(new TfrmTipoDemissao(sessao_, this, dts)); }
