"""What the compiled code references, function by function.

Reads the relocations of the code sections of each object in an archive (or
of a loose object file) with readelf, gives each one to the function whose
range holds it, and demangles both names. A call, a signal taken by address
for a connection, a function taken as a pointer: each is a relocation naming
the symbol, however the source spelled it (an alias, a using-declaration, a
macro, a template). A virtual call through a pointer names no symbol, and
neither does a constant: what only the text shows is left to the text checks.
"""
import bisect, collections, concurrent.futures, os, re, subprocess

_ARQUIVO = re.compile(r'^File: (.*?)(?:\[(.*)\])?$')
_SECAO = re.compile(r'^\s*\[\s*(\d+)\]\s+(\S+)\s')
_RELSEC = re.compile(r"^Relocation section '(\S+)'")
_REL = re.compile(r'^([0-9a-f]+)\s+[0-9a-f]+\s+\S+\s+[0-9a-f]+\s+(\S+)')
_SIMB = re.compile(r'^\s*\d+:\s+([0-9a-f]+)\s+(\d+)\s+FUNC\s+\S+\s+\S+\s+(\d+)\s+(\S+)')

Referencia = collections.namedtuple("Referencia", "objeto funcao simbolo")


def _referencias_cruas(caminho):
    """(object, mangled function, mangled symbol) for every relocation in code."""
    saida = subprocess.run(["readelf", "-W", "-S", "-s", "-r", str(caminho)], capture_output=True, text=True,
                           check=True).stdout
    resultado = []
    objeto, secoes, funcoes, relocacoes, secao_rel = str(caminho), {}, collections.defaultdict(list), [], None

    def fecha():
        ordenadas = {}
        for secao, posicao, simbolo in relocacoes:
            alvo = secao[len('.rela'):] if secao.startswith('.rela') else secao
            if not alvo.startswith('.text'):
                continue
            if alvo not in ordenadas:
                lista = sorted(funcoes.get(alvo, ()))
                ordenadas[alvo] = ([f[0] for f in lista], lista)
            inicios, lista = ordenadas[alvo]
            i = bisect.bisect_right(inicios, posicao) - 1
            dono = None
            # Functions do not nest; aliases (a constructor's two names) share a start.
            while i >= 0 and inicios[i] == inicios[max(i, 0)] and dono is None:
                inicio, tamanho, nome = lista[i]
                if inicio <= posicao < inicio + max(tamanho, 1):
                    dono = nome
                if i == 0 or inicios[i - 1] != inicio:
                    break
                i -= 1
            if dono is None:
                dono = alvo[len('.text.'):] if alvo.startswith('.text.') else '?'
            resultado.append((objeto, dono, simbolo))

    for linha in saida.splitlines():
        m = _ARQUIVO.match(linha)
        if m:
            fecha()
            objeto = m.group(2) or m.group(1)
            secoes, funcoes, relocacoes, secao_rel = {}, collections.defaultdict(list), [], None
            continue
        m = _SECAO.match(linha)
        if m:
            secoes[m.group(1)] = m.group(2)
            continue
        m = _RELSEC.match(linha)
        if m:
            secao_rel = m.group(1)
            continue
        m = _SIMB.match(linha)
        if m:
            funcoes[secoes.get(m.group(3), '')].append((int(m.group(1), 16), int(m.group(2)), m.group(4)))
            continue
        if secao_rel:
            m = _REL.match(linha)
            if m and not m.group(2).startswith('.'):
                relocacoes.append((secao_rel, int(m.group(1), 16), m.group(2)))
    fecha()
    return resultado


def _desmancha(nomes):
    nomes = sorted(nomes)
    saida = subprocess.run(["c++filt"], input="\n".join(nomes) + "\n", capture_output=True, text=True,
                           check=True).stdout.splitlines()
    return dict(zip(nomes, saida))


def referencias(caminhos):
    """{path: [Referencia]} with demangled names (a symbol's version suffix, @..., dropped)."""
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(len(caminhos), len(os.sched_getaffinity(0)) or 2) or 1) as ex:
        cruas = dict(zip(caminhos, ex.map(_referencias_cruas, caminhos)))
    nomes = {n.split('@')[0] for lista in cruas.values() for _, f, s in lista for n in (f, s)}
    legivel = _desmancha(nomes)
    return {c: [Referencia(o, legivel[f.split('@')[0]], legivel[s.split('@')[0]]) for o, f, s in lista]
            for c, lista in cruas.items()}


def _sem_grupos(texto, abre, fecha):
    saida, nivel = [], 0
    for c in texto:
        if c == abre:
            nivel += 1
        elif c == fecha and nivel:
            nivel -= 1
        elif not nivel:
            saida.append(c)
    return ''.join(saida)


def dono(funcao):
    """The function of the source a compiled function belongs to: a lambda, a
    std::function or slot wrapper around it, a clone of it and its parameter
    lists all give the function that wrote them (`talvane::TfrmX::salva`)."""
    nome = re.sub(r'\s*\[clone [^\]]*\]|\[abi:\w+\]', '', funcao)
    nome = nome.replace('(anonymous namespace)', '')
    nome = re.sub(r'^(?:non-virtual |virtual )?thunk to ', '', nome)
    nome = _sem_grupos(nome, '(', ')')
    m = re.search(r'([\w:~]+?)::\{lambda#?\d*\}', nome)
    if m:
        return re.sub(r'(::)+', '::', m.group(1))
    nome = _sem_grupos(nome, '<', '>')
    nome = re.sub(r'\s+const$', '', nome.strip())
    nome = nome.split(' ')[-1]
    return re.sub(r'(::)+', '::', nome)
