// What the packer puts before the scripts, and the shapes of the data they read.

/** A control of a window, as the layout tables describe it (twips throughout). */
interface Controllo {
    name: string;
    kind: "Frame" | "Label" | "InputText" | "ResultText" | "Combo" | "Button" | "Picture" | "Line" |
        "TextBox" | "ListBox" | "Shape";
    parent: string | null;
    place: { left: number; top: number; width: number; height: number };
    tabIndex: number;
    tabStop: boolean;
    text: string | null;
    items: string[];
    tooltip: string | null;
    font: { family: string | null; points: number; bold: boolean; italic: boolean } | null;
    foreground: string | null;
    background: string | null;
    colorRole: string | null;
    lineWidth: number;
    border: boolean;
    align: "Left" | "Centre" | "Right";
    isDefault: boolean;
    pointer: { picture: string; hotX: number; hotY: number } | null;
    buddy: string | null;
    accessibleName: string | null;
}

interface VoceMenu {
    name: string | null;
    parent: string | null;
    caption: string | null;
    shortcut: string | null;
}

interface Finestra {
    window: {
        name: string;
        title: string;
        clientWidth: number;
        clientHeight: number;
        clientPlace: { x: number; y: number } | null;
        icon: string | null;
        minMaxButtons: boolean;
    };
    controls: Controllo[];
    menu: VoceMenu[];
}

interface DatiLayout {
    windows: Record<string, Finestra>;
    testi: Record<string, string>;
}

declare const DATI_LAYOUT: DatiLayout;
/** Picture file name -> data: URI. */
declare const IMMAGINI: Record<string, string>;
declare const NUCLEO_GZIP_BASE64: string;

/** The eight texts of a check, as the core writes them. */
interface Esito {
    AreaFer: string;
    AreaCls: string;
    TensAmFer: string;
    TensAmCls: string;
    TensEfFer: string;
    TensEfCls: string;
    VerCls: string;
    VerFer: string;
}

interface RigaRelazione {
    descrizione: string;
    simbolo: string;
    formula: string;
    valore: string;
    unita: string;
}

interface Rifiuto {
    ok: false;
    campo: string | null;
    messaggio: string;
}

type RispostaControllo = { ok: true } | Rifiuto;
type RispostaVerifica = { ok: true; esito: Esito } | Rifiuto;
type RispostaRelazione =
    | {
          ok: true;
          nome_sezione: string;
          esito: Esito;
          capitoli: { titolo: string; righe: RigaRelazione[] }[];
          note: string[];
          disegno: Disegno | null;
      }
    | Rifiuto;
type RispostaProgetto =
    | {
          ok: true;
          campi: string[];
          proposta: string;
          derivazione: RigaRelazione[];
          testo_derivazione: string;
          esito: Esito;
      }
    | Rifiuto;

interface EsitoCsv {
    codice: number;
    guasto: string;
    riepilogo: string;
    righe: number;
    verificate: number;
    non_verificate: number;
    in_errore: number;
    avviso: string;
}

/**
 * The section drawing's geometry in millimetres on paper, from the top-left corner of its box,
 * y downwards, as the core lays it out for every face.
 */
interface Disegno {
    riquadro: { larghezza: number; altezza: number; riga: number; didascalia: number };
    scala: number;
    testo_scala: string;
    sezione: { x: number; y: number; larghezza: number; altezza: number } | null;
    quote: {
        linea: [number, number, number, number];
        tacche: [number, number, number, number][];
        testo: [number, number];
        verticale: boolean;
        scritta: string;
    }[];
    ferri: [number, number, number][];
    didascalia: string;
    tratto_contorno?: number;
    tratto_quote?: number;
    riempimento?: string | number[];
}

/** The C functions of the core's module. */
interface EsportazioniNucleo {
    memory: WebAssembly.Memory;
    sostra_alloca(n: number): number;
    sostra_libera(p: number): void;
    sostra_risposta_lunghezza(): number;
    sostra_controlla(p: number, n: number): number;
    sostra_verifica(p: number, n: number): number;
    sostra_relazione(p: number, n: number): number;
    sostra_controlla_progetto(p: number, n: number, incognita: number): number;
    sostra_progetta(p: number, n: number, incognita: number): number;
    sostra_csv_apri(p: number, n: number): number;
    sostra_csv_rileva(h: number, p: number, n: number): number;
    sostra_csv_alimenta(h: number, p: number, n: number): number;
    sostra_csv_fine(h: number): number;
    sostra_csv_uscita(h: number): number;
    sostra_csv_uscita_lunghezza(h: number): number;
    sostra_csv_svuota(h: number): void;
    sostra_csv_esito(h: number): number;
    sostra_csv_chiudi(h: number): void;
}
