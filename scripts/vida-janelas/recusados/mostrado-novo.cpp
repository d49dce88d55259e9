void TfrmExemplo::visualiza() { (new TfrmVisualizarArquivoPDF(sessao_, this, caminho, false))->show(); }
