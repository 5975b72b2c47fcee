/*
 * Defines the seven-language tables that the header declares extern. That declaration has to be
 * seen first: a const array at namespace scope would otherwise stay private to this translation
 * unit and the linker would not find it. Position is the only link between a text and its
 * language, so dropping the Portuguese entry of a table would show Spanish at index 4, French at
 * 5, and a null, hence English, at 6. An eighth entry does not compile. The texts are raw UTF-8
 * and go through juce::String::fromUTF8 when picked.
 */
#include "AnalyserButtonTexts.h"

namespace AnalyserButtonTexts
{
// Captions (en, ru, jp, pt, de, es, fr).
LanguageTextTable vectorscopeCaption = { "VECTOR", "ВЕКТОР", "ベクター", "VETOR", "VEKTOR", "VECTOR", "VECTEUR" };
// The German entry equals the English one on purpose of position: index 4 must hold a text of its
// own or a null, which would also resolve to "P.SAMPLE".
LanguageTextTable polarSampleCaption = { "P.SAMPLE", "П.ОБРАЗЕЦ", "P.サンプル", "P.AMOSTRA", "P.SAMPLE", "P.MUESTRA", "P.ÉCHANTILLON" };
// Index 4 gives "P.PEGEL" and index 3 "P.NÍVEL"; the leading "P." is the same in all seven
// entries.
LanguageTextTable polarLevelCaption = { "P.LEVEL", "П.УРОВЕНЬ", "P.レベル", "P.NÍVEL", "P.PEGEL", "P.NIVEL", "P.NIVEAU" };
// The text is repeated because the pick indexes by language. Nulls after the first entry would
// give the same result through the English fallback.
LanguageTextTable fftCaption = { "FFT", "FFT", "FFT", "FFT", "FFT", "FFT", "FFT" };
// Written out in full, up to 13 characters against 3 for "FFT", so a button sized for the short
// captions may not fit it. Byte length is no measure of width: the 13 Cyrillic letters take 26
// bytes.
LanguageTextTable spectrogramCaption = { "SPECTROGRAM", "СПЕКТРОГРАММА", "スペクトログラム", "ESPECTROGRAMA", "SPEKTROGRAMM", "ESPECTROGRAMA", "SPECTROGRAMME" };
// English (index 0) and German (index 4) use a word, the other five the unit "LUFS". A null entry
// would therefore fall back to "LOUD", not to "LUFS".
LanguageTextTable loudnessCaption = { "LOUD", "LUFS", "LUFS", "LUFS", "LAUT", "LUFS", "LUFS" };

// Tooltips. U+2011 keeps the hyphenated words on one line.
LanguageTextTable vectorscopeTooltip = {
    "Open Vectorscope window. Displays stereo correlation and phase relationships to assess mono compatibility and stereo width.",
    "Открыть окно Vectorscope. Отображает стереокорреляцию и фазовые соотношения для оценки моно\u2011совместимости и ширины стерео.",
    "ベクトルスコープウィンドウを開きます。ステレオ相関と位相関係を表示し、モノ互換性やステレオ幅を評価します。",
    "Abrir a janela Vectorscope. Exibe correlação estéreo e relações de fase para avaliar compatibilidade mono e largura estéreo.",
    "Vectorscope\u2011Fenster öffnen. Zeigt Stereokorrelation und Phasenbeziehungen zur Beurteilung der Mono\u2011Kompatibilität und Stereobreite.",
    "Abrir ventana de Vectorscope. Muestra correlación estéreo y relaciones de fase para evaluar la compatibilidad mono y la anchura estéreo.",
    "Ouvrir la fenêtre Vectorscope. Affiche la corrélation stéréo et les relations de phase pour évaluer la compatibilité mono et la largeur stéréo.",
};
// The name "Polar Sample" stays in English except in the Japanese text, although the button
// caption is translated, so caption and tooltip have to be edited separately.
LanguageTextTable polarSampleTooltip = {
    "Open Polar Sample window. Shows per\u2011sample stereo position in polar coordinates for detailed spatial inspection.",
    "Открыть окно Polar Sample. Показывает стереопозицию по каждому сэмплу в полярных координатах для детального пространственного анализа.",
    "ポーラーサンプルウィンドウを開きます。各サンプルのステレオ位置を極座標で表示し、詳細な空間解析を行います。",
    "Abrir a janela Polar Sample. Mostra a posição estéreo por amostra em coordenadas polares para inspeção espacial detalhada.",
    "Polar\u2011Sample\u2011Fenster öffnen. Zeigt die Stereo\u2011Position pro Sample in Polarkoordinaten für detaillierte räumliche Analyse.",
    "Abrir ventana Polar Sample. Muestra la posición estéreo por muestra en coordenadas polares para una inspección espacial detallada.",
    "Ouvrir la fenêtre Polar Sample. Affiche la position stéréo par échantillon en coordonnées polaires pour une inspection spatiale détaillée.",
};
LanguageTextTable polarLevelTooltip = {
    "Open Polar Level window. Displays level\u2011weighted stereo position over time to examine image balance.",
    "Открыть окно Polar Level. Отображает стереопозицию, взвешенную по уровню, во времени для оценки баланса изображения.",
    "ポーラーレベルウィンドウを開きます。レベルで重み付けしたステレオ位置を時間経過で表示し、イメージのバランスを検査します。",
    "Abrir a janela Polar Level. Exibe a posição estéreo ponderada por nível ao longo do tempo para examinar o balanço da imagem.",
    "Polar\u2011Level\u2011Fenster öffnen. Zeigt die pegelgewichtete Stereo\u2011Position über die Zeit zur Beurteilung der Bildbalance.",
    "Abrir ventana Polar Level. Muestra la posición estéreo ponderada por nivel a lo largo del tiempo para examinar el equilibrio de la imagen.",
    "Ouvrir la fenêtre Polar Level. Affiche la position stéréo pondérée par le niveau dans le temps pour examiner l’équilibre de l’image.",
};
LanguageTextTable fftTooltip = {
    "Open FFT Spectrum analyzer window. Real\u2011time magnitude spectrum with configurable resolution and display options.",
    "Открыть окно анализатора спектра FFT. Спектр амплитуд в реальном времени с настраиваемым разрешением и параметрами отображения.",
    "FFT スペクトラムアナライザーウィンドウを開きます。リアルタイムの振幅スペクトルを表示し、解像度や表示オプションを設定できます。",
    "Abrir a janela do analisador de espectro FFT. Espectro de magnitude em tempo real com resolução e opções de exibição configuráveis.",
    "FFT\u2011Spektrumanalysator\u2011Fenster öffnen. Echtzeit\u2011Amplitudenspektrum mit konfigurierbarer Auflösung und Anzeigeoptionen.",
    "Abrir ventana del analizador de espectro FFT. Espectro de magnitud en tiempo real con resolución y opciones de visualización configurables.",
    "Ouvrir la fenêtre d’analyse de spectre FFT. Spectre de magnitude en temps réel avec résolution et options d’affichage configurables.",
};
// Holds only the action, without the description of the display that the other tooltips add.
LanguageTextTable spectrogramTooltip = {
    "Open spectrogram window",
    "Открыть окно спектрограммы",
    "スペクトログラムウィンドウを開く",
    "Abrir janela do espectrograma",
    "Spektrogramm-Fenster öffnen",
    "Abrir ventana del espectrograma",
    "Ouvrir la fenêtre du spectrogramme",
};
// Each text lists the same five readings and both measuring points, input and output; a change to
// that list has to be made seven times.
LanguageTextTable loudnessTooltip = {
    "Open Loudness window. Displays ITU-R BS.1770 loudness meters showing Momentary, Short-term, Integrated loudness, Loudness Range, and True Peak for both input and output.",
    "Открыть окно громкости. Отображает измерители громкости ITU-R BS.1770: мгновенная, кратковременная, интегрированная громкость, диапазон громкости и истинный пик для входа и выхода.",
    "ラウドネスウィンドウを開きます。ITU-R BS.1770準拠のラウドネスメーターを表示し、入力と出力のモーメンタリー、ショートターム、インテグレーテッド、ラウドネスレンジ、トゥルーピークを確認できます。",
    "Abrir a janela de sonoridade. Exibe medidores de sonoridade ITU-R BS.1770 mostrando Momentânea, Curto-prazo, Integrada, Faixa de Sonoridade e Pico Verdadeiro para entrada e saída.",
    "Lautheits\u2011Fenster öffnen. Zeigt ITU-R BS.1770 Lautheitsmeter mit Momentan\u2011, Kurzzeit\u2011, Integrierter Lautheit, Lautheitsbereich und True Peak für Ein\u2011 und Ausgang.",
    "Abrir ventana de sonoridad. Muestra medidores de sonoridad ITU-R BS.1770 con Momentánea, Corto-plazo, Integrada, Rango de Sonoridad y Pico Verdadero para entrada y salida.",
    "Ouvrir la fenêtre de sonie. Affiche les indicateurs de sonie ITU-R BS.1770 montrant la sonie Momentanée, Court-terme, Intégrée, la Plage de sonie et le Pic réel pour l'entrée et la sortie.",
};
} // namespace AnalyserButtonTexts
