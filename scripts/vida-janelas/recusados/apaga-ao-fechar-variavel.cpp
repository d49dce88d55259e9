// The attribute held in a variable, or named through `using enum`.
TfrmExemplo::TfrmExemplo(Sessao& sessao, QWidget* dono) : ui::TfrmBase(sessao, dono) {
    using enum Qt::WidgetAttribute;
    const Qt::WidgetAttribute apaga = WA_DeleteOnClose;
    setAttribute(apaga);
}
