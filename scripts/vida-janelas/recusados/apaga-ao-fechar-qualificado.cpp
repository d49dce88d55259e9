// The attribute spelled with its enum's name: the same window that frees itself.
TfrmExemplo::TfrmExemplo(Sessao& sessao, QWidget* dono) : ui::TfrmBase(sessao, dono) {
    setAttribute(Qt::WidgetAttribute::WA_DeleteOnClose);
}
