#!/usr/bin/env bash
# After scripts/package.sh: the installed Debian package carries the batch tool and its manual
# page, and the installed tool gives the worked example's figures, with no locale installed.
set -euo pipefail

fail() { echo "check-cli-package: $*" >&2; exit 1; }

files=$(dpkg -L sostra2000)
for path in /usr/bin/sostra2000-verifica /usr/share/man/man1/sostra2000-verifica.1.gz; do
    grep -qx "$path" <<<"$files" || fail "the package has no $path"
done
gzip -t /usr/share/man/man1/sostra2000-verifica.1.gz || fail "the manual page is not gzip"
man -l /usr/share/man/man1/sostra2000-verifica.1.gz >/dev/null 2>&1 ||
    [[ ! -x /usr/bin/man ]] || fail "man cannot read the manual page"

/usr/bin/sostra2000-verifica --version
output=$(printf 'Pilastro;AltzSez;BaseSez;Rbk;NumFer;DiaFer;Ferri;SforzNorm\nP1;30;50;Rbk 250;8;16;Feb44K;100\n' |
    LC_ALL=it_IT.UTF-8 /usr/bin/sostra2000-verifica 2>/dev/null) || fail "the example did not verify"
expected='P1;30;50;Rbk 250;8;16;Feb44K;100;16,08;1.500,00;2.200,00;59,50;861,50;57,43;OK - Il Cls è Verificato;OK - Il Ferro dell'"'"'Armatura è Verificato;VERIFICATO;'
[[ $(sed -n 2p <<<"$output") == "$expected" ]] || fail "unexpected row: $(sed -n 2p <<<"$output")"
echo "check-cli-package: /usr/bin/sostra2000-verifica and its manual page installed, example verified"
