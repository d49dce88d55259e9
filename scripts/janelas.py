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



_cabecalho_nao_funcao = re.compile(r'^\s*(?:template\s*<[^{]*>\s*)?(?:namespace\b|extern\s*""|(?:enum\s+)?(?:class|struct|union|enum)\b)')


def funcoes(texto):
    """The bodies of the functions of a source: a list of (start, end, name),
    `name` as written before the parameters (`Tdm::SalvaGridConfig`). Each is
    the outermost block that is not a namespace, a class or an initialiser;
    what it holds (lambdas, local blocks) belongs to it. `texto` has its
    comments stripped."""
    # Literals blanked in place, so that positions stay those of `texto`.
    t = re.sub(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)+\'', lambda m: " " * len(m.group(0)), texto)
    # Preprocessor lines (`#if defined(X)`) are no part of a declaration.
    t = re.sub(r'(?m)^[ \t]*#.*$', lambda m: " " * len(m.group(0)), t)
    saida, pilha, inicio_decl = [], [], 0
    dentro = None  # (start, name) of the function being read
    for i, c in enumerate(t):
        if c == '{':
            cabecalho = t[inicio_decl:i]
            if dentro is None:
                eh_funcao = ')' in cabecalho and not _cabecalho_nao_funcao.match(cabecalho) \
                    and not re.search(r'=\s*$|\breturn\b', cabecalho)
                if eh_funcao:
                    m = re.search(r'(~?[\w:~]+(?:\s*<[^<>(){};]*>)?)\s*\(', cabecalho)
                    nome = re.sub(r'\s*<.*', '', m.group(1)) if m else "?"
                    dentro = (i, nome, len(pilha))
            pilha.append(i)
            inicio_decl = i + 1
        elif c == '}':
            if pilha:
                pilha.pop()
            if dentro is not None and len(pilha) == dentro[2]:
                saida.append((dentro[0], i, dentro[1]))
                dentro = None
            inicio_decl = i + 1
        elif c == ';' and dentro is None:
            inicio_decl = i + 1
    return saida


def funcao_em(lista, pos):
    """The name of the function whose body holds `pos` (None outside any)."""
    for ini, fim, nome in lista:
        if ini <= pos <= fim:
            return nome
    return None


def nome_curto(nome):
    """`Tdm::SalvaGridConfig` -> `SalvaGridConfig`."""
    return (nome or "").split("::")[-1]


def permitido(permissoes, rel, nome):
    """Whether a function of a file is in an allow list of (file, function):
    the function named in full (`Tdm::SalvaGridConfig`) or by its own name."""
    return nome is not None and ((rel, nome) in permissoes or (rel, nome_curto(nome)) in permissoes)
