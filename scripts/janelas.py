"""What the window checks count as a window file, and the comment stripper
they share.

A window file is a source under src/ (outside the core, which holds the
command path and the form kit, and the session) that is named as a window
(ufrm*, ufra*: forms and frames; aba*: a record's tab page) or that includes a
Qt Widgets header. Data modules (udm*) hold the datasets and may include a
widget header for a picture; they are not window files."""
import pathlib, re

_widgets = re.compile(r'#include\s*<Q(Widget|Dialog|MainWindow|PushButton|TableWidget|LineEdit|Label|'
                      r'MessageBox|ComboBox|CheckBox|TreeWidget|TableView|Action|Menu|ToolBar|GroupBox|'
                      r'Frame|TabWidget|ApplicationWidgets|Splitter|ScrollArea|FileDialog|ListWidget)>')


def sem_comentarios(texto):
    """Comments become blanks (lines kept); string literals stay."""
    saida, i = [], 0
    for m in re.finditer(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/', texto, re.S):
        saida.append(texto[i:m.start()])
        tok = m.group(0)
        saida.append(tok if tok.startswith('"') else re.sub(r'[^\n]', ' ', tok))
        i = m.end()
    saida.append(texto[i:])
    return "".join(saida)


def sem_literais(texto):
    """String literals become empty ones (after sem_comentarios)."""
    return re.sub(r'"(?:[^"\\\n]|\\.)*"', '""', texto)


def arquivos_de_janela(raiz):
    raiz = pathlib.Path(raiz)
    for arq in sorted(raiz.rglob("*")):
        if not arq.is_file() or arq.suffix not in (".cpp", ".h"):
            continue
        rel = arq.relative_to(raiz).as_posix()
        if rel.startswith(("core/", "session/", "pch/")) or arq.name.startswith("udm"):
            continue
        if re.match(r'(ufr[ma]|aba)', arq.name):
            yield arq, rel
            continue
        if _widgets.search(arq.read_text(encoding="utf-8", errors="replace")):
            yield arq, rel

