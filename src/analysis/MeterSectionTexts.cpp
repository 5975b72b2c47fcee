/*
 * Holds the words the level meters show, as one table per caption with seven strings in each. A
 * string's position is its language: English, Russian, Japanese, Portuguese, German, Spanish,
 * French. Nothing here checks that order, so a string in the wrong place appears in the wrong
 * language. The literals hold Cyrillic, Japanese and accented letters, so the file's encoding has
 * to survive every edit.
 */
#include "analysis/MeterSectionTexts.h"

namespace MeterSectionTexts
{
// "ENTRADA" stands at positions 3 and 5, counted from 0, because Portuguese and Spanish share the
// word. Dropping one as a duplicate would move French into the Spanish place.
LanguageTextTable inputTitles = { "INPUT", "ВХОД", "入力", "ENTRADA", "EINGANG", "ENTRADA", "ENTRÉE" };
LanguageTextTable outputTitles = { "OUTPUT", "ВЫХОД", "出力", "SAÍDA", "AUSGANG", "SALIDA", "SORTIE" };
LanguageTextTable driveTitles = { "DRIVE", "ДРАЙВ", "ドライブ", "IMPULSO", "ANTRIEB", "IMPULSO", "POUSSÉE" };

// This table and outputTooltips say the same thing about the two sides of the processing, so a
// change of wording in one usually needs its counterpart in the other, in all seven languages.
LanguageTextTable inputTooltips = {
    "Input metering. Displays pre‑processing signal level with peak and RMS readouts.",
    "Индикатор входного уровня. Отображает уровень сигнала до обработки с показаниями пика и RMS.",
    "入力メータリング。処理前の信号レベルをピーク値とRMSで表示します。",
    "Medição de entrada. Exibe o nível do sinal antes do processamento com leituras de pico e RMS.",
    "Eingangs‑Metering. Zeigt den Signalpegel vor der Verarbeitung mit Peak‑ und RMS‑Anzeigen.",
    "Medición de entrada. Muestra el nivel de la señal antes del procesamiento con lecturas de pico y RMS.",
    "Mesure d’entrée. Affiche le niveau du signal avant traitement avec lectures de crête (peak) et RMS."
};

LanguageTextTable outputTooltips = {
    "Output metering. Displays post‑processing signal level with final peak and RMS readouts.",
    "Индикатор выходного уровня. Отображает уровень сигнала после обработки с итоговыми значениями пика и RMS.",
    "出力メータリング。処理後の信号レベルを最終ピーク値とRMSで表示します。",
    "Medição de saída. Exibe o nível do sinal após o processamento com leituras finais de pico e RMS.",
    "Ausgangs‑Metering. Zeigt den Signalpegel nach der Verarbeitung mit finalen Peak‑ und RMS‑Anzeigen.",
    "Medición de salida. Muestra el nivel de la señal tras el procesamiento con lecturas finales de pico y RMS.",
    "Mesure de sortie. Affiche le niveau du signal après traitement avec lectures finales de crête et RMS."
};

LanguageTextTable driveTooltips = {
    "Drive/Gain Reduction metering. Shows applied gain reduction and drive behavior over time.",
    "Индикатор драйва/снижения усиления. Показывает применённое снижение усиления и поведение драйва во времени.",
    "ドライブ／ゲインリダクションのメータリング。適用されたゲインリダクションとドライブの挙動を時間推移で表示します。",
    "Medição de Drive/Redução de ganho. Mostra a redução de ganho aplicada e o comportamento do drive ao longo do tempo.",
    "Drive/Gain‑Reduction‑Metering. Zeigt die angewandte Pegelreduktion und das Drive‑Verhalten über die Zeit.",
    "Medición de Drive/Reducción de ganancia. Muestra la reducción aplicada y el comportamiento del drive a lo largo del tiempo.",
    "Mesure du drive/réduction de gain. Affiche la réduction de gain appliquée et l'évolution du drive dans le temps."
};
} // namespace MeterSectionTexts
